// Placeholder font until the real glyphs land.
#include "console/font.h"

#include <array>

namespace ruvo {

std::span<const uint8_t, kGlyphHeight> font_glyph(uint8_t) {
  static const std::array<uint8_t, kGlyphHeight> blank{};
  return std::span<const uint8_t, kGlyphHeight>(blank);
}

}  // namespace ruvo
