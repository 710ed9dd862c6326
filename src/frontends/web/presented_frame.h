#pragma once
// The frame the page shows, kept to find what changed since it was presented: the shown
// page's bytes of all four planes, its start address and its colours as presented last. A new
// generation of the EGA that drew the same pixels (the cursor blinked back, a page copied over
// itself) presents nothing; a change presents only the rectangle that holds it. A change that
// undoes the one before it (a blinking cursor) is known as an alternation, which the page can
// go on showing by itself.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "machine/ega.h"

namespace ruvo {

struct FrameRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width == 0 || height == 0; }
  bool operator==(const FrameRect&) const = default;
};

// The last change undid the one before: the rectangle of both, and what it showed between
// them as RGBA bytes, line after line.
struct FrameAlternation {
  FrameRect rect;
  std::span<const uint8_t> other;
};

class PresentedFrame {
 public:
  PresentedFrame();
  // Brings the frame up to the shown page; the pixels that changed lie in the rectangle
  // returned (whole bytes of 8 pixels across), empty when none did.
  FrameRect update(const Ega& ega);
  // The frame as 640x350 RGBA bytes.
  const uint8_t* rgba() const { return rgba_.data(); }
  // The last change, if it undid the one before it (an update that found nothing changed is
  // no change).
  std::optional<FrameAlternation> alternation() const;

 private:
  std::vector<uint32_t> words_;  // the shown page's plane words, kPageBytes of them
  std::vector<uint32_t> page_;   // the page now, where it wraps at the end of the planes
  std::array<uint32_t, 16> colours_{};
  uint16_t start_address_ = 0;
  bool presented_ = false;  // nothing is on the page before the first frame
  std::vector<uint8_t> rgba_;
  std::vector<uint32_t> lines_;  // the changed lines as 0x00RRGGBB
  // The last change's rectangle and what it showed before, where it is small enough to keep.
  FrameRect last_change_;
  std::vector<uint8_t> before_last_change_;
  bool alternating_ = false;  // the last change undid the one before it
};

}  // namespace ruvo
