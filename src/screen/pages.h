#pragma once
// The two display pages: the retrace wait, showing the front page, latched copies between
// pages, and text restored from the TextUnderlay. Each leaves the standing EGA state (write
// mode 0, all planes enabled) as it found it.

#include <cstdint>

#include "screen/devices.h"

namespace ruvo {

inline uint16_t back_page(const ScreenState& s) {
  return s.FrontPage ^ kOtherPage;
}

// The offset of a pixel line of a page.
inline uint16_t line_offset(uint16_t page, uint32_t line) {
  return static_cast<uint16_t>(page + line * kBytesPerLine);
}

// Waits while a vertical retrace is in progress, then until the next one begins.
void wait_vertical_retrace(Devices& d);
// Shows FrontPage from the next retrace, and waits for it.
void show_front_page(Devices& d);

// Lines [from_line, from_line + lines) of one page to lines from to_line of another, all four
// planes at once through the latches.
void latched_copy_lines(Machine& machine, uint16_t from_page, uint16_t from_line, uint16_t to_page,
                        uint16_t to_line, uint16_t lines);

// Lines [first_line, first_line + lines) of a page as the text area would show them without
// picture and bar; only the mirrored lines 14-307 are touched.
void restore_text_lines(Devices& d, uint16_t page, uint16_t first_line, uint16_t lines);

}  // namespace ruvo
