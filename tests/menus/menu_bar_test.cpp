// The menu images: the words written into them, the artwork's geometry, and the bar drawn at
// the picture's lower edge.
#include <gtest/gtest.h>

#include "screen/font.h"
#include "menu_rig.h"
#include "pictures/picture_area.h"

namespace ruvo::test {
namespace {

struct Pair {
  uint8_t mask, image;
};
template <std::size_t N>
Pair pair_at(const std::array<uint8_t, N>& image, int pairs_per_line, int line, int pair) {
  const int at = 2 * (line * pairs_per_line + pair);
  return {image[at], image[at + 1]};
}

// Each letter's glyph is exclusive-ORed into the image byte of its pair, centred as given.
TEST(BuildMenus, WordsStandCentredInPanelsAndBar) {
  struct Case {
    int word;  // index into the command words
    int first_pair;
  };
  const Case cases[] = {{0, 4}, {2, 2}, {3, 3}, {11, 2}, {7, 4}, {15, 2}};
  auto rig = make_rig(false);
  const MenuState& s = rig->rt.menus;
  const MenuPanelImage blank_panel = blank_menu_panel_image();
  const MenuBarImageData blank_bar = blank_menu_bar_image();
  for (const Case& c : cases) {
    const int m = c.word / 4, k = c.word % 4;
    const std::string_view word = kCommandWords[c.word];
    for (int pair = 0; pair < kPanelBytes; ++pair) {
      const int letter = pair - c.first_pair;
      const bool in_word = letter >= 0 && letter < static_cast<int>(word.size());
      for (int line = 0; line < kWordLines; ++line) {
        const uint8_t glyph = in_word ? font_glyph(static_cast<uint8_t>(word[letter]))[line] : 0;
        const Pair got = pair_at(s.MenuPanel[m], kPanelBytes, 14 * k + line, pair);
        const Pair blank = pair_at(blank_panel, kPanelBytes, 14 * k + line, pair);
        ASSERT_EQ(got.image, blank.image ^ glyph) << word << " pair " << pair << " line " << line;
        ASSERT_EQ(got.mask, blank.mask);
        if (k == 3) {  // the title also stands in the bar, above the panel's place
          const int bar_pair = 20 * m + 4 + pair;
          ASSERT_EQ(pair_at(s.MenuBarImage, kBarBytes, line, bar_pair).image,
                    pair_at(blank_bar, kBarBytes, line, bar_pair).image ^ glyph);
        }
      }
    }
  }
}

TEST(MenuArtwork, PanelBottomLinesAreTransparentAndItsEndMatchesTheTitleBox) {
  const MenuPanelImage panel = blank_menu_panel_image();
  const MenuBarImageData bar = blank_menu_bar_image();
  for (int line = 63; line < kPanelLines; ++line)
    for (int pair = 0; pair < kPanelBytes; ++pair) {
      EXPECT_EQ(pair_at(panel, kPanelBytes, line, pair).mask, 0xFF);
      EXPECT_EQ(pair_at(panel, kPanelBytes, line, pair).image, 0x00);
    }
  // The last roll-up frame puts panel lines 42-62 on bar lines 0-20: the bar must not change.
  for (int m = 0; m < kMenuCount; ++m)
    for (int line = 0; line < kBarLines; ++line)
      for (int pair = 0; pair < kPanelBytes; ++pair) {
        const Pair p = pair_at(panel, kPanelBytes, 42 + line, pair);
        const Pair b = pair_at(bar, kBarBytes, line, 20 * m + 4 + pair);
        for (const uint8_t under : {0x00, 0xFF, 0x5A})
          EXPECT_EQ((((under & b.mask) | b.image) & p.mask) | p.image, (under & b.mask) | b.image);
      }
  // The title boxes' top border: the bar's first line is opaque over bytes 5-15, 25-35, ...
  for (int byte = 0; byte < kBarBytes; ++byte) {
    const bool box = byte % 20 >= 5 && byte % 20 <= 15;
    if (box) {
      EXPECT_EQ(pair_at(bar, kBarBytes, 0, byte).mask, 0) << byte;
    }
  }
}

TEST(DrawMenuBar, DrawsOverTheScreenAtTheBarTopInAllPlanes) {
  for (const int height : {0, 100, 266}) {
    auto rig = make_rig(false);
    Runtime& rt = rig->rt;
    erase_pointer(rt);
    rt.menus.PointerVisible = 0;
    if (height) resize_picture_area(rt, height);
    rig->fill_text_area(rt.screen.FrontPage);
    const ShownPage before = rig->front_page();
    draw_menu_bar(rt);
    const ShownPage after = rig->front_page();
    const int top = 14 + height;
    for (int i = 0; i < kPageBytes; ++i) {
      const int line = i / 80, byte = i % 80;
      if (line >= top && line < top + kBarLines) {
        const Pair p = pair_at(rt.menus.MenuBarImage, kBarBytes, line - top, byte);
        ASSERT_EQ(after[i], (before[i] & p.mask) | p.image) << line << "," << byte;
        ASSERT_TRUE(rig->planes_equal(static_cast<uint16_t>(i)));
      } else {
        ASSERT_EQ(after[i], before[i]) << "outside the bar at " << line << "," << byte;
      }
    }
  }
}

}  // namespace
}  // namespace ruvo::test
