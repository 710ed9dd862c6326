#include "screen/font.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace ruvo {
namespace {

std::array<uint8_t, kGlyphHeight> glyph_of(uint8_t code, uint8_t invert = 0) {
  std::array<uint8_t, kGlyphHeight> g{};
  const auto src = font_glyph(code);
  for (int i = 0; i < kGlyphHeight; ++i) g[i] = src[i] ^ invert;
  return g;
}

// The screen-text reader recognises cells by their glyph, normal or inverted, so no two of
// these may be equal.
TEST(Font, GlyphsAndTheirInversesAreAllDistinct) {
  std::set<std::array<uint8_t, kGlyphHeight>> seen;
  for (int c = kFirstGlyph; c <= kLastGlyph; ++c) {
    EXPECT_TRUE(seen.insert(glyph_of(c)).second) << "glyph " << c;
    EXPECT_TRUE(seen.insert(glyph_of(c, 0xFF)).second) << "inverse of " << c;
  }
}

TEST(Font, SpaceAndCodesOutsideTheFontAreBlankAndBit7IsIgnored) {
  const std::array<uint8_t, kGlyphHeight> blank{};
  for (uint8_t code : {0x20, 0x00, 0x07, 0x1F, 0x7B, 0x7F}) EXPECT_EQ(glyph_of(code), blank);
  EXPECT_EQ(glyph_of('A' | 0x80), glyph_of('A'));
  EXPECT_NE(glyph_of('A'), blank);
}

}  // namespace
}  // namespace ruvo
