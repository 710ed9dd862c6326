// Per axis, each output pixel has two source taps and a weight: the position of its centre
// in the whole-multiple image, and the two pixels of that image around it, which stand for
// source pixels (their index divided by the multiple).
#include "frontends/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>

namespace ruvo {
namespace {

// Mixes two pixels, weight 0 giving a and 256 giving b. Red and blue share one multiplication
// because the eight empty bits between them hold blue's product, at most 0xFF * 256 = 0xFF00.
// Black and 0xFF at weight 128 give 0x7F.
uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t rb = ((a & 0xFF00FF) * (256 - weight) + (b & 0xFF00FF) * weight) >> 8;
  const uint32_t g = ((a & 0x00FF00) * (256 - weight) + (b & 0x00FF00) * weight) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::taps(int source_size, int size) {
  const int multiple =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(size) / source_size)));
  const int enlarged = source_size * multiple;
  std::vector<Tap> result(static_cast<size_t>(std::max(size, 0)));
  for (int i = 0; i < size; ++i) {
    const double at = (i + 0.5) * enlarged / size - 0.5;
    const int left = std::clamp(static_cast<int>(std::floor(at)), 0, enlarged - 1);
    const int right = std::min(left + 1, enlarged - 1);
    const double fraction = std::clamp(at - std::floor(at), 0.0, 1.0);
    const int first = left / multiple, second = right / multiple;
    result[i] = {first, second,
                 first == second ? 0 : static_cast<uint32_t>(std::lround(fraction * 256))};
  }
  return result;
}

void SharpScaler::resize(int source_width, int source_height, int width, int height) {
  source_width_ = source_width;
  columns_ = taps(source_width, width);
  rows_ = taps(source_height, height);
  for (ScaledLine& scaled : scaled_) scaled.pixels.resize(columns_.size());
}

std::pair<int, int> SharpScaler::rows_reached(int first_line, int end_line) const {
  int first = height(), end = 0;
  for (int row = 0; row < height(); ++row) {
    const Tap& tap = rows_[row];
    // The second tap counts only when it has weight, which spares rows that merely name a changed
    // line. When no row is reached the result is the empty range {0, 0}.
    const bool reached = (tap.first >= first_line && tap.first < end_line) ||
                         (tap.weight > 0 && tap.second >= first_line && tap.second < end_line);
    if (reached) first = std::min(first, row), end = row + 1;
  }
  return {std::min(first, end), end};
}

// Of the two kept lines, the one that is not `keep` makes room.
const std::vector<uint32_t>& SharpScaler::scaled_line(std::span<const uint32_t> source, int line,
                                                      int keep) const {
  for (const ScaledLine& scaled : scaled_)
    if (scaled.line == line) return scaled.pixels;
  // The buffers are reused, so a reference returned earlier stays good only while its line is
  // passed as keep.
  ScaledLine& into = scaled_[0].line == keep ? scaled_[1] : scaled_[0];
  const uint32_t* pixels = source.data() + static_cast<size_t>(line) * source_width_;
  for (size_t x = 0; x < columns_.size(); ++x) {
    const Tap& tap = columns_[x];
    into.pixels[x] =
        tap.weight ? blend(pixels[tap.first], pixels[tap.second], tap.weight) : pixels[tap.first];
  }
  into.line = line;
  return into.pixels;
}

void SharpScaler::scale_rows(std::span<const uint32_t> source, int first, int end,
                             const std::function<std::span<uint32_t>(int row)>& row_out) const {
  // Within one call the source must stay unchanged, as lines are looked up by number alone.
  for (ScaledLine& scaled : scaled_) scaled.line = -1;  // the source may have changed
  for (int row = first; row < end; ++row) {
    const Tap& vertical = rows_[row];
    const std::span<uint32_t> out = row_out(row);
    const std::vector<uint32_t>& upper = scaled_line(source, vertical.first, -1);
    if (vertical.weight == 0 || vertical.second == vertical.first) {
      std::copy(upper.begin(), upper.end(), out.begin());
      continue;
    }
    // Naming the upper line as keep stops this call from overwriting the pixels that upper refers
    // to. On the next rows the lower line often becomes the upper one and is found already scaled.
    const std::vector<uint32_t>& lower = scaled_line(source, vertical.second, vertical.first);
    for (size_t x = 0; x < columns_.size(); ++x)
      out[x] = blend(upper[x], lower[x], vertical.weight);
  }
}

void SharpScaler::scale_row(std::span<const uint32_t> source, int row,
                            std::span<uint32_t> out) const {
  // Each call drops the kept lines, so drawing a range row by row scales the same source lines
  // again; scale_rows avoids that.
  scale_rows(source, row, row + 1, [out](int) { return out; });
}

}  // namespace ruvo
