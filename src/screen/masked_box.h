#pragma once
// A box drawn over the screen through a mask, and the bytes it covered put back: the pointer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "machine/machine.h"

namespace ruvo {

// A box of `Bytes` bytes per line, its top-left byte at `at`, one line of the box for each
// image line: (mask, image) byte pairs. Each covered byte is saved in `save`, a line after
// another, then becomes (screen & mask) | image.
template <std::size_t Bytes>
void draw_masked_box(Machine& machine, uint16_t at,
                     std::span<const std::array<uint8_t, 2 * Bytes>> lines,
                     std::span<uint8_t> save) {
  Ega& ega = machine.ega;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    for (std::size_t b = 0; b < Bytes; ++b) {
      const auto offset = static_cast<uint16_t>(at + kBytesPerLine * line + b);
      const uint8_t screen = ega.read(offset);
      save[Bytes * line + b] = screen;
      ega.write(offset,
                static_cast<uint8_t>((screen & lines[line][2 * b]) | lines[line][2 * b + 1]));
    }
  }
}

// Puts back the bytes a box of `lines` lines of `bytes` bytes covered.
void restore_box(Machine& machine, uint16_t at, int lines, int bytes,
                 std::span<const uint8_t> save);

}  // namespace ruvo
