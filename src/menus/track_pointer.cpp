// One round of pointer movement, and the drag of the picture's lower edge.
#include "console/line_input.h"
#include "menus/pointer.h"
#include "pictures/picture_area.h"
#include "runtime.h"

namespace ruvo {

namespace {

struct KeyStep {
  uint8_t key;
  int dx, dy;
};
inline constexpr KeyStep kKeySteps[] = {
    {kKeyF5, -8, 0}, {kKeyF6, 8, 0}, {kKeyF7, 0, -12}, {kKeyF8, 0, 12}};

const KeyStep* key_step(std::optional<uint8_t> key) {
  if (!key) return nullptr;
  for (const KeyStep& step : kKeySteps)
    if (step.key == *key) return &step;
  return nullptr;
}

// resize_picture_area takes a signed 8-bit count, so a longer drag goes in steps of at most
// 127 lines; it stops early once a step changes nothing (the area is at its limit).
void drag_picture_edge(Runtime& rt, int lines) {
  constexpr int kLargestStep = 127;
  while (lines != 0) {
    const int step = lines > kLargestStep    ? kLargestStep
                     : lines < -kLargestStep ? -kLargestStep
                                             : lines;
    const uint16_t before = rt.pictures.PictureHeight;
    resize_picture_area(rt, step);
    if (rt.pictures.PictureHeight == before) return;
    lines -= step;
  }
}

}  // namespace

void track_pointer(Runtime& rt) {
  MenuState& s = rt.menus;
  PointerReading at = pointer_call(rt, kPointerRead);
  if (at.x == s.PointerX && at.y == s.PointerY) {
    const KeyStep* step = key_step(peek_key(rt));
    if (!step) return;  // another key stays for its reader
    take_key(rt);
    pointer_call(rt, kPointerSetPosition, static_cast<uint16_t>(s.PointerX + step->dx),
                 static_cast<uint16_t>(s.PointerY + step->dy));
    at = pointer_call(rt, kPointerRead);
    if (at.x == s.PointerX && at.y == s.PointerY) return;
    at.buttons = kRightButton;  // a keyboard move counts as a move with the right button held
  }
  const auto top = static_cast<uint16_t>(rt.pictures.PictureHeight + 14);
  if ((at.buttons & kRightButton) && s.PointerY == top && at.y != top) {
    drag_picture_edge(rt, at.y - top);  // resize_picture_area moves the pointer with the bar
    return;
  }
  erase_pointer(rt);
  if (at.y < top) at.y = top;
  s.PointerX = at.x;
  s.PointerY = at.y;
  pointer_call(rt, kPointerSetPosition, at.x, at.y);
  draw_pointer(rt);
}

}  // namespace ruvo
