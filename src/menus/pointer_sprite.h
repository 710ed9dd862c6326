#pragma once
// The pointer's image: an arrow in a box of 24 x 17 pixels, kept as eight copies pre-shifted by
// 0 to 7 pixels so that it can be drawn at any pixel column with whole bytes.

#include <array>
#include <cstdint>

namespace ruvo {

inline constexpr int kPointerLines = 17;
inline constexpr int kPointerBoxBytes = 3;
inline constexpr int kPointerCopies = 8;
inline constexpr int kPointerSpriteRows = kPointerLines * kPointerCopies;

// One line of a copy: mask, image, mask, image, mask, image (bit 7 the leftmost pixel).
using PointerSpriteLine = std::array<uint8_t, 2 * kPointerBoxBytes>;
using PointerSpriteTable = std::array<PointerSpriteLine, kPointerSpriteRows>;

// Copy 0: white arrow with a black outline, its point at the box's top-left corner.
inline constexpr std::array<PointerSpriteLine, kPointerLines> kPointerCopy0 = {{
    {0x1F, 0x00, 0xFF, 0x00, 0xFF, 0x00},
    {0x07, 0x60, 0xFF, 0x00, 0xFF, 0x00},
    {0x01, 0x78, 0xFF, 0x00, 0xFF, 0x00},
    {0x80, 0x3E, 0x7F, 0x00, 0xFF, 0x00},
    {0x80, 0x3F, 0x1F, 0x80, 0xFF, 0x00},
    {0xC0, 0x1F, 0x07, 0xE0, 0xFF, 0x00},
    {0xC0, 0x1F, 0x01, 0xF8, 0xFF, 0x00},
    {0xE0, 0x0F, 0x00, 0xFE, 0xFF, 0x00},
    {0xE0, 0x0F, 0x01, 0xFC, 0xFF, 0x00},
    {0xF0, 0x07, 0x03, 0xF8, 0xFF, 0x00},
    {0xF0, 0x07, 0x07, 0xF0, 0xFF, 0x00},
    {0xF8, 0x03, 0x03, 0xF8, 0xFF, 0x00},
    {0xF8, 0x03, 0x01, 0xDC, 0xFF, 0x00},
    {0xFC, 0x01, 0x20, 0x8E, 0xFF, 0x00},
    {0xFC, 0x01, 0x70, 0x07, 0x7F, 0x00},
    {0xFE, 0x00, 0xF8, 0x03, 0x7F, 0x00},
    {0xFF, 0x00, 0xFC, 0x00, 0xFF, 0x00},
}};

// The table as the program's data holds it: copy 0, the other copies still to be built.
constexpr PointerSpriteTable initial_pointer_sprite() {
  PointerSpriteTable table{};
  for (int i = 0; i < kPointerLines; ++i) table[i] = kPointerCopy0[i];
  return table;
}

// Builds copies 1-7: each row is the row 17 before it moved right by one pixel, a transparent
// pixel (mask 1, image 0) entering at the left.
void build_pointer_copies(PointerSpriteTable& table);

}  // namespace ruvo
