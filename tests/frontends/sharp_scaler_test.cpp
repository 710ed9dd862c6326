// Sharp scaling: whole multiples are exact copies; between them only seams are blended.
#include "frontends/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruvo {
namespace {

std::vector<uint32_t> scale(const SharpScaler& scaler, const std::vector<uint32_t>& source,
                            int row) {
  std::vector<uint32_t> out(static_cast<size_t>(scaler.width()));
  scaler.scale_row(source, row, out);
  return out;
}

TEST(SharpScaler, WholeMultiplesRepeatPixelsExactly) {
  SharpScaler scaler;
  scaler.resize(4, 2, 8, 6);  // 2 across, 3 down
  const std::vector<uint32_t> source = {0x000000, 0xFFFFFF, 0x123456, 0xAA5500,
                                        0x0000AA, 0x00AA00, 0xAA0000, 0x555555};
  for (int row = 0; row < 6; ++row) {
    const auto out = scale(scaler, source, row);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(out[x], source[(row / 3) * 4 + x / 2]) << row << "," << x;
  }
}

TEST(SharpScaler, FractionalSizesBlendOnlyAtTheSeams) {
  SharpScaler scaler;
  scaler.resize(640, 350, 1280, 960);  // the 4:3 window at two multiples: 3 down, then smooth
  std::vector<uint32_t> source(640 * 350, 0x000000);
  for (int x = 0; x < 640; ++x) source[100 * 640 + x] = 0xFFFFFF;  // one white line
  int white = 0, blended = 0;
  for (int row = 0; row < 960; ++row) {
    const uint32_t pixel = scale(scaler, source, row)[10];
    if (pixel == 0xFFFFFF)
      ++white;
    else if (pixel != 0)
      ++blended;
  }
  EXPECT_GE(white, 1);  // the line stays solid, only its edges are soft
  EXPECT_LE(blended, 2);
  // Only the rows around line 100 depend on it.
  const auto [first, end] = scaler.rows_reached(100, 101);
  EXPECT_EQ(end - first, white + blended);
  EXPECT_NEAR(first, 100 * 960 / 350.0, 2);
  EXPECT_EQ(scaler.rows_reached(5, 5).first, scaler.rows_reached(5, 5).second);
}

}  // namespace
}  // namespace ruvo
