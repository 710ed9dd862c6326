// The terminal's own rendering of pictures as half blocks.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/terminal/half_blocks.h"
#include "frontends/terminal/reflow.h"
#include "machine/ega.h"

namespace ruvo {
namespace {

// A frame whose upper half is red and lower half blue, with a column of green pixels that a
// cell averages into its colour.
TEST(HalfBlocks, EachCellShowsTheAverageOfItsPixelsAboveAndBelow) {
  std::vector<uint8_t> rgb(std::size_t{kScreenWidth} * kScreenHeight * 3);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      uint8_t* p = &rgb[3 * (std::size_t{kScreenWidth} * y + x)];
      p[y < 175 ? 0 : 2] = 200;
      if (x == 0) p[1] = 80;
    }
  const std::vector<std::string> rows = half_block_rows(rgb, 0, kScreenHeight);
  // 350 lines at 4:3 on cells twice as tall as wide: 60 half cells, 30 rows.
  ASSERT_EQ(rows.size(), 30u);
  const std::string red = "\x1b[38;2;200;0;0m\x1b[48;2;200;0;0m\u2580";
  const std::string red_with_green = "\x1b[38;2;200;10;0m\x1b[48;2;200;10;0m\u2580";
  const std::string blue = "\x1b[38;2;0;0;200m\x1b[48;2;0;0;200m\u2580";
  EXPECT_EQ(rows[0].substr(0, red_with_green.size()), red_with_green);
  EXPECT_EQ(rows[0].substr(red_with_green.size(), red.size()), red);
  EXPECT_EQ(rows[29].substr(red_with_green.size(), blue.size()), blue);
  EXPECT_TRUE(rows[0].ends_with("\x1b[0m"));
}

// The game's 80-column lines rewrapped for 30 columns: a paragraph's line ends become blanks;
// blank lines, indented lines and the line ends the game made where the next word would have
// fitted are kept.
TEST(Reflow, ParagraphsAreRewrappedAtWordBoundaries) {
  const std::vector<std::string> game = {
      "You stand on a crescent of pale sand below Gull Point, where long waves slide",
      "hissing up the shore.",
      "A pink shell lies here.",
      "",
      "  - an indented item",
      "Supercalifragilisticexpialidocious-and-more-letters ends."};
  Reflow reflow;
  std::vector<std::string> shown;
  for (const std::string& line : game)
    for (std::string& row : reflow.add(line, 30)) shown.push_back(std::move(row));
  for (std::string& row : reflow.flush(30)) shown.push_back(std::move(row));
  const std::vector<std::string> expected = {
      "You stand on a crescent of",     "pale sand below Gull Point,",
      "where long waves slide hissing", "up the shore.",
      "A pink shell lies here.",        "",
      "  - an indented item",           "Supercalifragilisticexpialidoc",
      "ious-and-more-letters ends."};
  EXPECT_EQ(shown, expected);
  for (const std::string& row : shown) EXPECT_LE(row.size(), 30u) << row;
}

// Without 24-bit colour each cell takes the nearest colour of the 256-colour palette: a cube
// level for each part, or one of the greys where that is nearer.
TEST(HalfBlocks, In256ColoursEachCellTakesTheNearestOfThePalette) {
  struct Case {
    uint8_t r, g, b;
    int index;
  } cases[] = {
      {0, 0, 0, 16},     {255, 255, 255, 231}, {255, 0, 0, 196},     {0, 0, 170, 19},
      {170, 85, 0, 130}, {170, 170, 170, 248}, {128, 128, 128, 244}, {85, 255, 85, 83},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> rgb(std::size_t{kScreenWidth} * kScreenHeight * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3)
      rgb[i] = c.r, rgb[i + 1] = c.g, rgb[i + 2] = c.b;
    const std::vector<std::string> rows = half_block_rows(rgb, 0, kScreenHeight, ColorDepth::k256);
    const std::string n = std::to_string(c.index);
    const std::string cell = "\x1b[38;5;" + n + "m\x1b[48;5;" + n + "m\u2580";
    EXPECT_EQ(rows[0].substr(0, cell.size()), cell)
        << int{c.r} << "," << int{c.g} << "," << int{c.b};
  }
}

}  // namespace
}  // namespace ruvo
