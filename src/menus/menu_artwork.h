#pragma once
// The artwork of the menu bar and the four panels, before build_menus writes the words into it.
// Images interleave a mask byte and an image byte for every 8 pixels (bit 7 leftmost); drawn,
// a screen byte becomes (screen AND mask) OR image.
//
// Title box of menu m in the bar: a white box over bytes 20m+5 to 20m+15, lines 0-14, edged
// in black (byte 20m+4 on the left; the right-most pixel of byte 20m+15 and byte 20m+16 on the
// right; line 15 beneath bytes 20m+4 to 20m+16). Everything else in the bar is transparent.
// Panel: byte 0 black, bytes 1-11 white (the right-most pixel black) on lines 0-56, a black
// line 57, lines 58-68 transparent. Panel lines 42-57 thus match the title box exactly, so
// the last roll-up frame leaves the bar as it was.

#include <array>
#include <cstdint>

namespace ruvo {

inline constexpr int kMenuCount = 4;
inline constexpr int kItemsPerMenu = 3;
inline constexpr int kWordLines = 14;  // one word of a panel: a glyph's height
inline constexpr int kBarLines = 21;
inline constexpr int kBarBytes = 80;
inline constexpr int kPanelLines = 69;
inline constexpr int kPanelBytes = 12;

using MenuBarImageData = std::array<uint8_t, kBarLines * kBarBytes * 2>;
using MenuPanelImage = std::array<uint8_t, kPanelLines * kPanelBytes * 2>;

// First byte (in the bar's line) of the title box of menu m, and of its panel.
constexpr int title_box_first_byte(int m) {
  return 20 * m + 5;
}
constexpr int panel_first_byte(int m) {
  return 20 * m + 4;
}

namespace artwork {

inline constexpr int kBoxLines = 15;  // white lines of a title box
inline constexpr int kBoxBytes = 11;  // bytes 20m+5 to 20m+15
inline constexpr int kPanelBodyLines = 57;

struct Pair {
  uint8_t mask, image;
};
inline constexpr Pair kClear{0xFF, 0x00};
inline constexpr Pair kBlack{0x00, 0x00};
inline constexpr Pair kWhite{0x00, 0xFF};
inline constexpr Pair kWhiteEdgedRight{0x00, 0xFE};

template <std::size_t N>
constexpr void put(std::array<uint8_t, N>& image, int pairs_per_line, int line, int pair,
                   Pair value) {
  const int at = 2 * (line * pairs_per_line + pair);
  image[at] = value.mask;
  image[at + 1] = value.image;
}

template <std::size_t N>
constexpr void clear_all(std::array<uint8_t, N>& image) {
  for (std::size_t i = 0; i < N; i += 2) image[i] = kClear.mask, image[i + 1] = kClear.image;
}

}  // namespace artwork

constexpr MenuBarImageData blank_menu_bar_image() {
  using namespace artwork;
  MenuBarImageData bar{};
  clear_all(bar);
  for (int m = 0; m < kMenuCount; ++m) {
    const int box = title_box_first_byte(m);
    for (int line = 0; line <= kBoxLines; ++line)
      for (int b = box - 1; b <= box + kBoxBytes; ++b) put(bar, kBarBytes, line, b, kBlack);
    for (int line = 0; line < kBoxLines; ++line)
      for (int b = 0; b < kBoxBytes; ++b)
        put(bar, kBarBytes, line, box + b, b == kBoxBytes - 1 ? kWhiteEdgedRight : kWhite);
  }
  return bar;
}

constexpr MenuPanelImage blank_menu_panel_image() {
  using namespace artwork;
  MenuPanelImage panel{};
  clear_all(panel);
  for (int line = 0; line <= kPanelBodyLines; ++line) put(panel, kPanelBytes, line, 0, kBlack);
  for (int line = 0; line < kPanelBodyLines; ++line)
    for (int b = 1; b < kPanelBytes; ++b)
      put(panel, kPanelBytes, line, b, b == kPanelBytes - 1 ? kWhiteEdgedRight : kWhite);
  for (int b = 0; b < kPanelBytes; ++b) put(panel, kPanelBytes, kPanelBodyLines, b, kBlack);
  return panel;
}

}  // namespace ruvo
