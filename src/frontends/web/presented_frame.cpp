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

  // The page as one run of words (it may wrap at the end of the planes), compared line by
  // line with the one presented.
  const std::array<uint32_t, 65536>& planes = ega.plane_words();
  const std::size_t before_wrap = std::min<std::size_t>(kPageBytes, planes.size() - start);
  std::copy_n(planes.begin() + start, before_wrap, page_.begin());
  std::copy_n(planes.begin(), kPageBytes - before_wrap,
              page_.begin() + static_cast<long>(before_wrap));
  int top = kScreenHeight, bottom = -1, left = kBytesPerLine, right = -1;
  for (int line = 0; line < kScreenHeight; ++line) {
    const auto now = page_.begin() + (line * kBytesPerLine);
    const auto shown = words_.begin() + (line * kBytesPerLine);
    if (!whole && std::equal(now, now + kBytesPerLine, shown)) continue;
    int first = 0, last = kBytesPerLine - 1;
    if (!whole) {
      while (now[first] == shown[first]) ++first;
      while (now[last] == shown[last]) --last;
    }
    top = std::min(top, line);
    bottom = line;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  std::swap(words_, page_);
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
