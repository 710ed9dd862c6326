// The pointer interface: the mouse driver or the keyboard pointer, F9 as a click, start-up.
#include "menus/pointer.h"

#include "keyboard/key_bytes.h"
#include "keyboard/type_ahead.h"
#include "menus/menus.h"
#include "menus/pointer_sprite.h"
#include "screen/masked_box.h"

namespace ruvo {

namespace {

PointerReading mouse_call(Menus& rt, int function, uint16_t cx, uint16_t dx) {
  MouseDriver& mouse = rt.machine.mouse;
  const auto low = static_cast<int16_t>(cx), high = static_cast<int16_t>(dx);
  switch (function) {
    case kPointerReset:
      mouse.reset();
      return {};
    case kPointerSetPosition:
      mouse.set_position(low, high);
      return {};
    case kPointerXLimits:
      mouse.set_x_limits(low, high);
      return {};
    case kPointerYLimits:
      mouse.set_y_limits(low, high);
      return {};
    default: {
      const MouseReading m = mouse.read();
      return {static_cast<uint16_t>(m.x), static_cast<uint16_t>(m.y), m.buttons};
    }
  }
}

// x is compared as a signed number, y as an unsigned one.
uint16_t clamp_x(const MenuState& s, uint16_t x) {
  const auto sx = static_cast<int16_t>(x);
  if (sx > static_cast<int16_t>(s.KeyPointerLimits[kLargestX]))
    return s.KeyPointerLimits[kLargestX];
  if (sx < static_cast<int16_t>(s.KeyPointerLimits[kSmallestX]))
    return s.KeyPointerLimits[kSmallestX];
  return x;
}
uint16_t clamp_y(const MenuState& s, uint16_t y) {
  if (y > s.KeyPointerLimits[kLargestY]) return s.KeyPointerLimits[kLargestY];
  if (y < s.KeyPointerLimits[kSmallestY]) return s.KeyPointerLimits[kSmallestY];
  return y;
}

// Without a mouse the keyboard pointer answers: it counts as moving with the right button held.
PointerReading key_pointer_call(MenuState& s, int function, uint16_t cx, uint16_t dx) {
  switch (function) {
    case kPointerSetPosition:
      s.KeyPointerX = clamp_x(s, cx);
      s.KeyPointerY = clamp_y(s, dx);
      return {};
    case kPointerXLimits:
    case kPointerYLimits: {
      const int first = function == kPointerXLimits ? kSmallestX : kSmallestY;
      s.KeyPointerLimits[first] = cx;
      s.KeyPointerLimits[first + 1] = dx;
      s.KeyPointerX = clamp_x(s, s.KeyPointerX);
      s.KeyPointerY = clamp_y(s, s.KeyPointerY);
      return {};
    }
    default:
      return {s.KeyPointerX, s.KeyPointerY, kRightButton};
  }
}

}  // namespace

// Video offsets wrap at 64 KB like the adapter.
uint16_t pointer_box(const Menus& rt) {
  const MenuState& s = rt.menus;
  return static_cast<uint16_t>(rt.screen.FrontPage + kBytesPerLine * s.PointerY + s.PointerX / 8);
}

void draw_pointer(Menus& rt) {
  MenuState& s = rt.menus;
  if (!s.PointerVisible) return;
  const std::span<const PointerSpriteLine> copy =
      std::span(s.PointerSprite).subspan(kPointerLines * (s.PointerX & 7), kPointerLines);
  draw_masked_box<kPointerBoxBytes>(rt.machine, pointer_box(rt), copy, s.PointerSave);
}

void erase_pointer(Menus& rt) {
  const MenuState& s = rt.menus;
  if (!s.PointerVisible) return;
  restore_box(rt.machine, pointer_box(rt), kPointerLines, kPointerBoxBytes, s.PointerSave);
}

PointerReading pointer_call(Menus& rt, int function, uint16_t cx, uint16_t dx) {
  PointerReading reading = rt.menus.MouseEnabled ? mouse_call(rt, function, cx, dx)
                                                 : key_pointer_call(rt.menus, function, cx, dx);
  if (function != kPointerRead) return reading;
  // A left press is latched, so that a short click is not lost on a read that does not look
  // at the buttons (track_pointer's); the menu bar reads and clears the latch.
  if (rt.menus.MouseEnabled) rt.menus.ClickLatch |= reading.buttons & kLeftButton;
  if (peek_key(rt.machine, rt.keyboard) == key_bytes::kF9) {
    take_key(rt.machine, rt.keyboard);
    reading.buttons = kLeftButton | kRightButton;
    rt.menus.ClickLatch |= kLeftButton | kRightButton;
  }
  return reading;
}

void set_pointer(Menus& rt) {
  pointer_call(rt, kPointerSetPosition, rt.menus.PointerX, rt.menus.PointerY);
}

void prepare_pointer(Menus& rt) {
  build_pointer_copies(rt.menus.PointerSprite);
  pointer_call(rt, kPointerXLimits, kPointerSmallestX, kPointerLargestX);
  pointer_call(rt, kPointerYLimits, kPointerSmallestY, kPointerLargestY);
  set_pointer(rt);  // the home position: PointerX, PointerY start at 600, 280
}

void forget_clicks(MenuState& m) {
  m.ClickLatch = 0;
}

void allow_pointer(MenuState& m, bool allowed) {
  m.PointerVisible = allowed ? 0xFF : 0;
}

}  // namespace ruvo
