// The menu bar's images and its drawing.
#include "menus/menu_bar.h"

#include "menus/menus.h"
#include "screen/font.h"

namespace ruvo {

namespace {

// Exclusive OR of a word's glyphs into the image bytes of an interleaved image, from the pair
// first_pair on line first_line: black letters on white.
template <std::size_t N>
void write_word(std::array<uint8_t, N>& image, int pairs_per_line, int first_line, int first_pair,
                std::string_view word) {
  for (std::size_t letter = 0; letter < word.size(); ++letter) {
    const auto glyph = font_glyph(static_cast<uint8_t>(word[letter]));
    for (int line = 0; line < kGlyphHeight; ++line)
      image[2 * ((first_line + line) * pairs_per_line + first_pair + letter) + 1] ^= glyph[line];
  }
}

// A word of n letters is centred on pair 6 of its panel: it starts floor((n + 1) / 2) before.
int centred_start(std::string_view word) {
  return static_cast<int>((word.size() + 1) / 2);
}

}  // namespace

void build_menus(Menus& rt) {
  MenuState& s = rt.menus;
  for (int m = 0; m < kMenuCount; ++m) {
    for (int k = 0; k <= kItemsPerMenu; ++k) {
      const std::string_view word = kCommandWords[4 * m + k];
      write_word(s.MenuPanel[m], kPanelBytes, kWordLines * k, 6 - centred_start(word), word);
    }
    const std::string_view title = kCommandWords[4 * m + kItemsPerMenu];
    write_word(s.MenuBarImage, kBarBytes, 0, 20 * m + 10 - centred_start(title), title);
  }
}

void draw_menu_bar(Menus& rt) {
  Ega& ega = rt.machine.ega;
  const MenuBarImageData& image = rt.menus.MenuBarImage;
  const auto top = static_cast<uint16_t>(rt.screen.FrontPage + kRowBytes +
                                         kBytesPerLine * rt.screen.PictureHeight);
  for (int i = 0; i < kBarLines * kBarBytes; ++i) {
    const auto at = static_cast<uint16_t>(top + i);
    ega.write(at, static_cast<uint8_t>((ega.read(at) & image[2 * i]) | image[2 * i + 1]));
  }
}

}  // namespace ruvo
