// One round of pointer movement.
#include "keyboard/key_bytes.h"
#include "keyboard/type_ahead.h"
#include "menus/menus.h"
#include "menus/pointer.h"

namespace ruvo {

namespace {

struct KeyStep {
  uint8_t key;
  int dx, dy;
};
inline constexpr KeyStep kKeySteps[] = {{key_bytes::kF5, -8, 0},
                                        {key_bytes::kF6, 8, 0},
                                        {key_bytes::kF7, 0, -12},
                                        {key_bytes::kF8, 0, 12}};

const KeyStep* key_step(std::optional<uint8_t> key) {
  if (!key) return nullptr;
  for (const KeyStep& step : kKeySteps)
    if (step.key == *key) return &step;
  return nullptr;
}

}  // namespace

// Returns the signed number of lines to drag the picture edge, or 0 when there is nothing to drag;
// a plain move is handled here completely.
int track_pointer(Menus& rt) {
  MenuState& s = rt.menus;
  PointerReading at = pointer_call(rt, kPointerRead);
  if (at.x == s.PointerX && at.y == s.PointerY) {
    const KeyStep* step = key_step(peek_key(rt.machine, rt.keyboard));
    if (!step) return 0;  // another key stays for its reader
    take_key(rt.machine, rt.keyboard);
    // The target is not clamped here; the position read back afterwards decides whether the key
    // moved anything.
    pointer_call(rt, kPointerSetPosition, static_cast<uint16_t>(s.PointerX + step->dx),
                 static_cast<uint16_t>(s.PointerY + step->dy));
    at = pointer_call(rt, kPointerRead);
    if (at.x == s.PointerX && at.y == s.PointerY) return 0;
    at.buttons = kRightButton;  // a keyboard move counts as a move with the right button held
  }
  const auto top = static_cast<uint16_t>(rt.screen.PictureHeight + kPictureTopLine);
  // Leaves PointerX and PointerY as they were, since the resize repositions the pointer itself.
  // From the bar's top line, F8 read back 12 lines lower returns 12, and F7 returns -12.
  if ((at.buttons & kRightButton) && s.PointerY == top && at.y != top) return at.y - top;
  erase_pointer(rt);
  if (at.y < top) at.y = top;
  s.PointerX = at.x;
  s.PointerY = at.y;
  // Hands the clamped position back, so that an idle next round reads the stored values and counts
  // as no movement.
  pointer_call(rt, kPointerSetPosition, at.x, at.y);
  draw_pointer(rt);
  return 0;
}

}  // namespace ruvo
