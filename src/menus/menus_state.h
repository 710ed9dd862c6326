#pragma once
// State of the pointer and the menus: one struct whose members carry the system's names and
// initial values. Owned and filled in by the menus code.

#include <array>
#include <cstdint>

#include "menus/menu_artwork.h"
#include "menus/pointer_sprite.h"

namespace ruvo {

inline constexpr uint8_t kNoItem = 0xFF;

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
    f.saved("PointerX", PointerX);
    f.saved("PointerY", PointerY);
    f.saved("KeyPointerX", KeyPointerX);
    f.saved("KeyPointerY", KeyPointerY);
    f.saved("KeyPointerLimits", KeyPointerLimits);
    f.saved("ClickLatch", ClickLatch);
    f.saved("PointerSave", PointerSave);
    f.saved("PointerSprite", PointerSprite);
    f.saved("MenuBarImage", MenuBarImage);
    f.saved("MenuPanel", MenuPanel);
    f.saved("MenuSave", MenuSave);
    f.saved("HighlightedItem", HighlightedItem);
    f.saved("OpenMenu", OpenMenu);
  }
};

}  // namespace ruvo
