// The pre-shifted copies of the pointer's image.
#include "menus/pointer_sprite.h"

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

}  // namespace ruvo
