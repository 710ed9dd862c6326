#pragma once
// The pointer, drawn by the system itself in the menu bar and the text area, driven by the
// mouse driver (with the mouse option) or by the keyboard pointer; F5-F8 move it, F9 clicks.

#include <cstdint>

#include "machine/mouse.h"  // kLeftButton, kRightButton

namespace ruvo {

struct Menus;
struct MenuState;

enum PointerFunction : int {
  kPointerReset = 0,
  kPointerRead = 3,
  kPointerSetPosition = 4,
  kPointerXLimits = 7,
  kPointerYLimits = 8,
};

struct PointerReading {
  uint16_t x = 0, y = 0, buttons = 0;
};

// Function 3 reads position and buttons (F9 waiting counts as both buttons and sets
// ClickLatch), 4 sets the position (cx, dx), 7 and 8 set the horizontal and vertical limits
// (cx smallest, dx largest). Only function 3 returns a reading.
PointerReading pointer_call(Menus& rt, int function, uint16_t cx = 0, uint16_t dx = 0);

// Show and hide the pointer at PointerX, PointerY in FrontPage; no effect while PointerVisible
// is 0. A caller erases it before drawing where it may stand or before moving it.
void draw_pointer(Menus& rt);
void erase_pointer(Menus& rt);
// The top-left byte, in FrontPage, of the box the pointer covers (kPointerLines lines of
// kPointerBoxBytes bytes, saved in PointerSave while it is drawn).
uint16_t pointer_box(const Menus& rt);

// Around a line of input: a click before the line chooses nothing (ClickLatch cleared), and
// the pointer may show only while the line is edited (PointerVisible 0xFF, else 0).
void forget_clicks(MenuState& m);
void allow_pointer(MenuState& m, bool allowed);

// Brings the driver's position back to PointerX, PointerY.
void set_pointer(Menus& rt);
// One round of pointer movement: the mouse and the keys F5-F8. A move with the right button
// held that starts on the top line of the menu bar drags the picture's lower edge: the pointer
// then stays where it was, and the lines to drag by are returned for the caller to carry out
// (resize_picture_area moves the pointer with the bar). 0 when there is nothing to drag.
[[nodiscard]] int track_pointer(Menus& rt);
// Start-up: the shifted pointer copies, the ranges and the home position.
void prepare_pointer(Menus& rt);

}  // namespace ruvo
