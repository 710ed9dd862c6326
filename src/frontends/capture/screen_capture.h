#pragma once
// What the player would see, for tests, scripted play and the window's screenshot key: the
// shown page as a PNG, and the screen read back as text through the glyphs it was drawn with.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "machine/ega.h"

namespace ruvo {

// Text cells are 8x14 pixels: 25 rows of 80 on the 640x350 screen.
inline constexpr int kCellLines = 14;
inline constexpr int kTextRows = kScreenHeight / kCellLines, kTextColumns = kBytesPerLine;

// One glyph of the font the screen's text is drawn with: its code and its 14 lines, top line
// first, bit 7 the leftmost pixel.
struct Glyph {
  char code = ' ';
  std::array<uint8_t, kCellLines> lines{};
};

// The shown page through the palette, 640x350 RGB; false if the file cannot be written.
bool write_screenshot_png(const Ega& ega, const std::filesystem::path& file);
// Any picture of `width` x `height` RGB pixels, three bytes each, as a PNG.
bool write_rgb_png(std::span<const uint8_t> rgb, int width, int height,
                   const std::filesystem::path& file);

// Reads the 25 rows of the shown page: each 8x14 cell of plane 0 matched against the glyphs,
// normal or inverted. Trailing spaces are trimmed and the rows joined with '\n'.
//
// A cell that matches no glyph on all its lines may be crossed by artwork on lines that no
// glyph draws on (the font's blank margin lines at the top and bottom of each cell; the menu
// bar's rules touch the row under it there): such a cell is matched on the other lines,
// which decide it as well as the whole cell would, since every glyph is blank on the margins.
// A cell that matches no glyph there either reads as a space.
// A box drawn over the page (the pointer) and the plane-0 bytes it covers, saved a line after
// another: the reader reads those instead of the box.
struct CoveredBox {
  uint16_t at = 0;  // the box's top-left byte in the adapter's memory
  int lines = 0, bytes = 0;
  std::span<const uint8_t> saved;
};

class ScreenTextReader {
 public:
  explicit ScreenTextReader(std::span<const Glyph> glyphs);
  std::string read(const Ega& ega, const CoveredBox& covered = {}) const;

 private:
  using Cell = std::array<uint8_t, kCellLines>;
  Cell without_margins(Cell cell) const;
  char read_cell(const Cell& cell) const;

  std::array<bool, kCellLines> margin_{};  // lines on which no glyph has ink
  std::map<Cell, char> exact_;             // every glyph, normal and inverted
  std::map<Cell, char> drawn_lines_;       // the same with the margin lines cleared
};

}  // namespace ruvo
