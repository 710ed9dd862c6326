// Drawing and erasing the pointer, and the pre-shifted copies of its image.
#include "menus/pointer_sprite.h"

#include "menus/pointer.h"
#include "menus/menus.h"

namespace ruvo {

void build_pointer_copies(PointerSpriteTable& table) {
  for (int row = kPointerLines; row < kPointerSpriteRows; ++row) {
    const PointerSpriteLine& from = table[row - kPointerLines];
    PointerSpriteLine& to = table[row];
    // Bytes 0, 2, 4 are the mask (a 1 enters), bytes 1, 3, 5 the image (a 0 enters).
    for (int plane = 0; plane < 2; ++plane) {
      uint8_t carry = plane == 0 ? 1 : 0;
      for (int b = 0; b < kPointerBoxBytes; ++b) {
        const uint8_t byte = from[2 * b + plane];
        to[2 * b + plane] = static_cast<uint8_t>((byte >> 1) | (carry << 7));
        carry = byte & 1;
      }
    }
  }
}

namespace {

// Offset in the page of the box's top-left byte; video offsets wrap at 64 KB like the adapter.
uint16_t pointer_box(const Menus& rt) {
  const MenuState& s = rt.menus;
  return static_cast<uint16_t>(rt.screen.FrontPage + kBytesPerLine * s.PointerY + s.PointerX / 8);
}

}  // namespace

void draw_pointer(Menus& rt) {
  MenuState& s = rt.menus;
  if (!s.PointerVisible) return;
  Ega& ega = rt.machine.ega;
  const uint16_t box = pointer_box(rt);
  const int copy = s.PointerX & 7;
  for (int line = 0; line < kPointerLines; ++line) {
    const PointerSpriteLine& sprite = s.PointerSprite[kPointerLines * copy + line];
    for (int b = 0; b < kPointerBoxBytes; ++b) {
      const auto at = static_cast<uint16_t>(box + kBytesPerLine * line + b);
      const uint8_t screen = ega.read(at);
      s.PointerSave[kPointerBoxBytes * line + b] = screen;
      ega.write(at, static_cast<uint8_t>((screen & sprite[2 * b]) | sprite[2 * b + 1]));
    }
  }
}

void erase_pointer(Menus& rt) {
  const MenuState& s = rt.menus;
  if (!s.PointerVisible) return;
  const uint16_t box = pointer_box(rt);
  for (int line = 0; line < kPointerLines; ++line)
    for (int b = 0; b < kPointerBoxBytes; ++b)
      rt.machine.ega.write(static_cast<uint16_t>(box + kBytesPerLine * line + b),
                           s.PointerSave[kPointerBoxBytes * line + b]);
}

}  // namespace ruvo
