#pragma once
// The system's 8x14 font: glyphs for the codes 0x20-0x7A, 14 bytes each, top line first,
// bit 7 the leftmost pixel. Only the low seven bits of a code select its glyph.

#include <cstdint>
#include <span>

namespace ruvo {

class Machine;

inline constexpr int kGlyphHeight = 14;
inline constexpr uint8_t kFirstGlyph = 0x20, kLastGlyph = 0x7A;

// The glyph of a code; codes outside 0x20-0x7A (after masking to 7 bits) give a blank glyph.
std::span<const uint8_t, kGlyphHeight> font_glyph(uint8_t code);

// Draws a code's glyph into the cell whose top line starts at `at` (all planes as enabled).
void draw_glyph_at(Machine& machine, uint16_t at, uint8_t code);

}  // namespace ruvo
