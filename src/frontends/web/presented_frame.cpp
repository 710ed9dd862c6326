#include "frontends/web/presented_frame.h"

#include <algorithm>

namespace ruvo {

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
  return changed;
}

}  // namespace ruvo
