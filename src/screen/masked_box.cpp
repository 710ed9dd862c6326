/*
 * Undoes draw_masked_box by writing the saved bytes back line by line, given the same position,
 * size and save buffer.
 */
#include "screen/masked_box.h"

namespace ruvo {

void restore_box(Machine& machine, uint16_t at, int lines, int bytes,
                 std::span<const uint8_t> save) {
  for (int line = 0; line < lines; ++line)
    for (int b = 0; b < bytes; ++b)
      machine.ega.write(static_cast<uint16_t>(at + kBytesPerLine * line + b),
                        save[bytes * line + b]);
}

}  // namespace ruvo
