#include "frontends/web/presented_frame.h"

#include <algorithm>

namespace ruvo {
namespace {

// The largest change kept to tell whether the next one undoes it: a few cells of text (the
// cursor is part of one), not a picture.
constexpr int kLargestKeptChange = 8 * 8 * 14;

// The rectangle's RGBA bytes of a 640-pixel-wide frame, line after line.
std::vector<uint8_t> rect_bytes(const std::vector<uint8_t>& rgba, const FrameRect& rect) {
  std::vector<uint8_t> bytes;
  bytes.reserve(std::size_t{4} * rect.width * rect.height);
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const auto from = rgba.begin() + (4 * ((std::ptrdiff_t{kScreenWidth} * y) + rect.x));
    bytes.insert(bytes.end(), from, from + (std::ptrdiff_t{4} * rect.width));
  }
  return bytes;
}

}  // namespace

PresentedFrame::PresentedFrame()
    : words_(kPageBytes),
      page_(kPageBytes),
      rgba_(std::size_t{kScreenWidth} * kScreenHeight * 4),
      lines_(std::size_t{kScreenWidth} * kScreenHeight) {}

FrameRect PresentedFrame::update(const Ega& ega) {
  const std::array<uint32_t, 16> colours = ega.colours_xrgb();
  const uint16_t start = ega.start_address();
  const bool whole = !presented_ || colours != colours_ || start != start_address_;
  presented_ = true;
  colours_ = colours;
  start_address_ = start;

  // The page is compared line by line with the one presented, in place where it does not
  // wrap at the end of the planes (the game's pages never do), else as one run of words.
  const std::array<uint32_t, 65536>& planes = ega.plane_words();
  const uint32_t* now = planes.data() + start;
  if (planes.size() - start < kPageBytes) {
    const std::size_t before_wrap = planes.size() - start;
    std::copy_n(now, before_wrap, page_.begin());
    std::copy_n(planes.begin(), kPageBytes - before_wrap,
                page_.begin() + static_cast<std::ptrdiff_t>(before_wrap));
    now = page_.data();
  }
  int top = kScreenHeight, bottom = -1, left = kBytesPerLine, right = -1;
  for (int line = 0; line < kScreenHeight; ++line) {
    const uint32_t* fresh = now + (line * kBytesPerLine);
    uint32_t* shown = words_.data() + (line * kBytesPerLine);
    if (!whole && std::equal(fresh, fresh + kBytesPerLine, shown)) continue;
    int first = 0, last = kBytesPerLine - 1;
    if (!whole) {
      while (fresh[first] == shown[first]) ++first;
      while (fresh[last] == shown[last]) --last;
    }
    std::copy_n(fresh, kBytesPerLine, shown);
    top = std::min(top, line);
    bottom = line;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (bottom < 0) return {};

  const FrameRect changed{left * 8, top, (right - left + 1) * 8, bottom - top + 1};
  const bool kept = changed.width * changed.height <= kLargestKeptChange;
  std::vector<uint8_t> before = kept ? rect_bytes(rgba_, changed) : std::vector<uint8_t>{};
  ega.render_xrgb(lines_, changed.y, changed.height);
  for (int y = 0; y < changed.height; ++y) {
    for (int x = changed.x; x < changed.x + changed.width; ++x) {
      const uint32_t pixel = lines_[(std::size_t{kScreenWidth} * y) + x];
      uint8_t* out = &rgba_[4 * ((std::size_t{kScreenWidth} * (changed.y + y)) + x)];
      out[0] = static_cast<uint8_t>(pixel >> 16);
      out[1] = static_cast<uint8_t>(pixel >> 8);
      out[2] = static_cast<uint8_t>(pixel);
      out[3] = 0xFF;
    }
  }
  alternating_ =
      kept && changed == last_change_ && rect_bytes(rgba_, changed) == before_last_change_;
  last_change_ = changed;
  before_last_change_ = std::move(before);
  return changed;
}

std::optional<FrameAlternation> PresentedFrame::alternation() const {
  if (!alternating_) return std::nullopt;
  return FrameAlternation{last_change_, before_last_change_};
}

}  // namespace ruvo
