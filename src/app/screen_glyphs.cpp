// Every glyph of the system's font, in code order.
#include "app/screen_glyphs.h"

#include <algorithm>

#include "screen/font.h"

namespace ruvo {

static_assert(kGlyphHeight == kCellLines, "the capture reads cells of the font's height");

std::vector<Glyph> screen_glyphs() {
  std::vector<Glyph> glyphs;
  // An int counter can pass the highest value a byte holds, so the loop ends whatever kLastGlyph
  // is.
  for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
    Glyph glyph;
    glyph.code = static_cast<char>(code);
    const auto lines = font_glyph(static_cast<uint8_t>(code));
    // std::copy checks no bounds: the font's lines must fit glyph.lines.
    std::copy(lines.begin(), lines.end(), glyph.lines.begin());
    glyphs.push_back(glyph);
  }
  return glyphs;
}

}  // namespace ruvo
