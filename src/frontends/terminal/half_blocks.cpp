/*
 * Turns a band of an RGB frame into terminal text, two samples to a character. half_block_rows
 * picks a frame line for each half cell, average takes the mean colour of the cell's stretch of
 * that line, and colour writes it as an escape, by way of palette_index at 256 colours. Nothing is
 * kept between calls.
 */
#include "frontends/terminal/half_blocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "machine/ega.h"

namespace ruvo {
namespace {

using Rgb = std::array<int, 3>;

constexpr int kPixelsPerCell = kScreenWidth / kHalfBlockColumns;
// Frame lines per half cell: 8 pixels across stand for 8 units, and a half cell is as tall as
// a cell is wide; at 4:3 a frame line is 480 / 350 units tall.
constexpr double kLinesPerHalfCell = kPixelsPerCell * 350.0 / 480.0;

// rgb holds three bytes a pixel, line after line; column 2 reads pixels 16 to 23. The line and
// column must lie inside the frame.
Rgb average(std::span<const uint8_t> rgb, int line, int column) {
  Rgb sum{};
  for (int x = column * kPixelsPerCell; x < (column + 1) * kPixelsPerCell; ++x)
    for (int c = 0; c < 3; ++c) sum[c] += rgb[(std::size_t{3} * (line * kScreenWidth + x)) + c];
  for (int& c : sum) c /= kPixelsPerCell;
  return sum;
}

// The steps are uneven, so the nearest level is searched for rather than computed.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int squared_distance(const Rgb& a, const Rgb& b) {
  int sum = 0;
  for (int c = 0; c < 3; ++c) sum += (a[c] - b[c]) * (a[c] - b[c]);
  return sum;
}

// The nearest of the 256-colour palette's cube (16-231) and greys (232-255).
int palette_index(const Rgb& c) {
  Rgb cube{}, nearest{};
  for (int i = 0; i < 3; ++i) {
    int best = 0;
    for (int level = 1; level < 6; ++level)
      if (std::abs(kCubeLevels[level] - c[i]) < std::abs(kCubeLevels[best] - c[i])) best = level;
    cube[i] = best;
    nearest[i] = kCubeLevels[best];
  }
  // The + 5 rounds to the nearest step. For 100, 100, 100 the step is 97 / 10 = 9 and the grey 98,
  // closer than the cube's 95, so the index is 241.
  const int grey_step = std::clamp(((c[0] + c[1] + c[2]) / 3 - 8 + 5) / 10, 0, 23);
  const int grey = 8 + 10 * grey_step;
  if (squared_distance(c, {grey, grey, grey}) < squared_distance(c, nearest))
    return 232 + grey_step;
  return 16 + 36 * cube[0] + 6 * cube[1] + cube[2];
}

// The escape that sets the foreground ("38") or background ("48") to a colour.
std::string colour(const char* ground, const Rgb& c, ColorDepth depth) {
  std::string escape = "\x1b[";
  escape += ground;
  if (depth == ColorDepth::k256) return escape + ";5;" + std::to_string(palette_index(c)) + "m";
  escape += ";2";
  for (const int value : c) {
    escape += ';';
    escape += std::to_string(value);
  }
  escape += 'm';
  return escape;
}

}  // namespace

std::vector<std::string> half_block_rows(std::span<const uint8_t> rgb, int first_line, int lines,
                                         ColorDepth depth) {
  std::vector<std::string> rows;
  const int halves = static_cast<int>(std::lround(lines / kLinesPerHalfCell));
  const auto line_of = [&](int half) {
    const int line = first_line + static_cast<int>((half + 0.5) * kLinesPerHalfCell);
    return line < first_line + lines ? line : first_line + lines - 1;
  };
  for (int half = 0; half < halves; half += 2) {
    std::string row;
    for (int column = 0; column < kHalfBlockColumns; ++column) {
      const Rgb top = average(rgb, line_of(half), column);
      // With an odd number of halves the last row has no lower one, and its background is black.
      const Rgb bottom = half + 1 < halves ? average(rgb, line_of(half + 1), column) : Rgb{};
      row += colour("38", top, depth) + colour("48", bottom, depth) + "\u2580";
    }
    rows.push_back(row + "\x1b[0m");
  }
  return rows;
}

}  // namespace ruvo
