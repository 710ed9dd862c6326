#pragma once
// Pictures drawn in a terminal in colour: each character cell shows two pixels, the upper as
// the foreground of an upper half block and the lower as its background; in 24-bit colour
// where the terminal announces it, else in the nearest of the 256 colours of xterm's palette
// (its 6x6x6 cube and its 24 greys).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ruvo {

inline constexpr int kHalfBlockColumns = 80;

enum class ColorDepth { kTrueColor, k256 };

// Lines [first_line, first_line + lines) of a 640-pixel-wide RGB frame as rows of 80 cells,
// each cell the average of 8 pixels across. The screen is shown at 4:3 and a terminal cell is
// about twice as tall as wide, so one half cell stands for 350 / 480 * 8 lines of the frame;
// the line at its middle is taken. Each row ends by resetting the colours.
std::vector<std::string> half_block_rows(std::span<const uint8_t> rgb, int first_line, int lines,
                                         ColorDepth depth = ColorDepth::kTrueColor);

}  // namespace ruvo
