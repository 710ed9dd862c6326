// Overlay rows: each character cell is the glyph's 8x14 pixels, ink white on a dark blue band.
#include "frontends/sdl/sdl_overlay.h"

#include <algorithm>

#include "machine/ega.h"

namespace ruvo {
namespace {

constexpr uint32_t kInk = 0xFFFFFF, kBand = 0x000040;

}  // namespace

Overlay::Overlay(std::span<const Glyph> glyphs) {
  // The code is read as unsigned because a plain char of 0x80 or more could turn into a negative
  // index. Codes without a glyph keep their zeroed lines and leave only the band.
  for (const Glyph& glyph : glyphs) glyphs_[static_cast<uint8_t>(glyph.code)] = glyph.lines;
}

void Overlay::show(OverlayLayer layer, int top, std::vector<std::string> rows) {
  layers_[layer] = {top, std::move(rows)};
  ++generation_;
}

void Overlay::hide(OverlayLayer layer) {
  // Hiding a layer that is not shown leaves the generation alone, so it asks for no redraw.
  if (layers_.erase(layer)) ++generation_;
}

void Overlay::draw(std::span<uint32_t> frame, int first_line, int end_line) const {
  for (const auto& [layer, block] : layers_)
    for (size_t i = 0; i < block.rows.size(); ++i)
      draw_row(frame, block.top + static_cast<int>(i), block.rows[i], first_line, end_line);
}

void Overlay::draw_row(std::span<uint32_t> frame, int row, const std::string& text, int first_line,
                       int end_line) const {
  if (row < 0 || row >= kTextRows) return;
  const int top = std::max(row * kCellLines, first_line);
  const int bottom = std::min((row + 1) * kCellLines, end_line);
  for (int y = top; y < bottom; ++y) {
    uint32_t* line = frame.data() + static_cast<size_t>(y) * kScreenWidth;
    std::fill(line, line + kScreenWidth, kBand);
    for (int column = 0; column < std::min<int>(kTextColumns, static_cast<int>(text.size()));
         ++column) {
      // Bit 0x80 is the leftmost pixel of the glyph line.
      const uint8_t bits = glyphs_[static_cast<uint8_t>(text[column])][y - row * kCellLines];
      for (int x = 0; x < 8; ++x)
        if (bits & (0x80 >> x)) line[column * 8 + x] = kInk;
    }
  }
}

}  // namespace ruvo
