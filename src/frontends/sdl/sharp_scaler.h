#pragma once
// Sharp scaling on the CPU: the picture is enlarged by whole multiples with nearest pixels
// and that image is then scaled smoothly (bilinear) to the size wanted. Pixels stay crisp
// and only the seams between them are blended. Works on 0x00RRGGBB pixels and redraws
// only the output rows that a range of changed source lines reaches.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace ruvo {

class SharpScaler {
 public:
  void resize(int source_width, int source_height, int width, int height);
  int width() const { return static_cast<int>(columns_.size()); }
  int height() const { return static_cast<int>(rows_.size()); }
  // The output rows [first, end) that source lines [first_line, end_line) contribute to.
  std::pair<int, int> rows_reached(int first_line, int end_line) const;
  // Output rows [first, end) from the source pixels (source_width per line), each into the
  // span of width() pixels that `row_out` gives for it. Each source line is scaled across
  // once for all the rows it reaches.
  void scale_rows(std::span<const uint32_t> source, int first, int end,
                  const std::function<std::span<uint32_t>(int row)>& row_out) const;
  // One output row into `out` (width()).
  void scale_row(std::span<const uint32_t> source, int row, std::span<uint32_t> out) const;

 private:
  struct Tap {
    int first = 0, second = 0;  // source indices
    uint32_t weight = 0;        // of the second, 0-256
  };
  // A source line scaled across, kept while the rows that need it are drawn.
  struct ScaledLine {
    int line = -1;
    std::vector<uint32_t> pixels;
  };
  static std::vector<Tap> taps(int source_size, int size);
  const std::vector<uint32_t>& scaled_line(std::span<const uint32_t> source, int line,
                                           int keep) const;

  int source_width_ = 0;
  std::vector<Tap> columns_, rows_;
  mutable std::array<ScaledLine, 2> scaled_;
};

}  // namespace ruvo
