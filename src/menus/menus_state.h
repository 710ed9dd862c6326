#pragma once
// State of the pointer and the menus: one struct whose members carry the system's names and
// initial values. Owned and filled in by the menus code.

#include <algorithm>
#include <array>
#include <cstdint>

#include "machine/mouse.h"  // kLeftButton, kRightButton
#include "menus/menu_artwork.h"
#include "menus/pointer_sprite.h"
#include "screen/geometry.h"

namespace ruvo {

inline constexpr uint8_t kNoItem = 0xFF;

// The pointer's ranges outside an open menu.
inline constexpr uint16_t kPointerSmallestX = 0, kPointerLargestX = 623;
inline constexpr uint16_t kPointerSmallestY = 14, kPointerLargestY = 333;

// KeyPointerLimits, in order.
enum KeyPointerLimit { kSmallestX, kLargestX, kSmallestY, kLargestY };

struct MenuState {
  // The pointer: driven by the mouse driver when the mouse option is given, else by the keys.
  bool MouseEnabled = true;
  uint8_t PointerVisible = 0;
  uint16_t PointerX = 600, PointerY = 280;
  uint16_t KeyPointerX = 600, KeyPointerY = 280;
  std::array<uint16_t, 4> KeyPointerLimits = {0, 623, 14, 333};
  uint16_t ClickLatch = 0;
  std::array<uint8_t, kPointerLines * kPointerBoxBytes> PointerSave{};
  PointerSpriteTable PointerSprite = initial_pointer_sprite();

  // The menu bar and its panels (the words are written in by build_menus).
  MenuBarImageData MenuBarImage = blank_menu_bar_image();
  std::array<MenuPanelImage, kMenuCount> MenuPanel = {
      blank_menu_panel_image(), blank_menu_panel_image(), blank_menu_panel_image(),
      blank_menu_panel_image()};
  std::array<uint8_t, kPanelLines * kPanelBytes> MenuSave{};
  // Per menu: the highlighted item, 0-2, or kNoItem.
  std::array<uint8_t, kMenuCount> HighlightedItem = {kNoItem, kNoItem, kNoItem, kNoItem};
  uint8_t OpenMenu = 0;

  template <class Fields>
  void describe(Fields& f) {
    f.saved("MouseEnabled", MouseEnabled);
    f.saved("PointerVisible", PointerVisible);
    f.saved("PointerX", PointerX, kPointerSmallestX, kPointerLargestX);
    f.saved("PointerY", PointerY, kPointerSmallestY, kPointerLargestY);
    f.saved("KeyPointerX", KeyPointerX, kPointerSmallestX, kPointerLargestX);
    f.saved("KeyPointerY", KeyPointerY, kPointerSmallestY, kPointerLargestY);
    f.saved("KeyPointerLimits", KeyPointerLimits);
    f.saved("ClickLatch", ClickLatch, 0, kLeftButton | kRightButton);
    f.saved("PointerSave", PointerSave);
    f.saved("PointerSprite", PointerSprite);
    f.saved("MenuBarImage", MenuBarImage);
    f.saved("MenuPanel", MenuPanel);
    f.saved("MenuSave", MenuSave);
    f.saved("HighlightedItem", HighlightedItem);
    f.saved("OpenMenu", OpenMenu, 0, kMenuCount - 1);
    f.check("has a pointer that is neither shown nor hidden",
            [&] { return PointerVisible == 0 || PointerVisible == 0xFF; });
    // The limits are the pointer's ranges, the top one lowered below the menu bar while a
    // menu is open.
    f.check("has key pointer limits of no pointer", [&] {
      return KeyPointerLimits[kSmallestX] == kPointerSmallestX &&
             KeyPointerLimits[kLargestX] == kPointerLargestX &&
             KeyPointerLimits[kSmallestY] >= kPointerSmallestY &&
             KeyPointerLimits[kSmallestY] <= kAreaPlaneRows + kPointerSmallestY + 1 &&
             KeyPointerLimits[kLargestY] == kPointerLargestY;
    });
    f.check("highlights an item no menu has", [&] {
      return std::all_of(HighlightedItem.begin(), HighlightedItem.end(),
                         [](uint8_t item) { return item < kItemsPerMenu || item == kNoItem; });
    });
  }
};

}  // namespace ruvo
