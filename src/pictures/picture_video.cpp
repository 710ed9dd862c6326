/*
 * Enables one plane at a time through the map mask and writes that plane's share of the buffer
 * with plain CPU writes.
 */
#include "pictures/picture_video.h"

#include "pictures/pictures_state.h"
#include "screen/ega_registers.h"
#include "screen/pages.h"

namespace ruvo {

void copy_buffer_planes(Machine& machine, const PictureState& ps, uint32_t plane_bytes,
                        uint16_t first_row, uint16_t rows, uint16_t to_page, uint16_t to_line) {
  const auto& buffer = ps.PictureBuffer;
  const uint16_t to = line_offset(to_page, to_line);
  const uint32_t bytes = uint32_t{rows} * kBytesPerLine;
  for (int b = 0; b < 4; ++b) {
    const uint32_t from = plane_bytes * b + uint32_t{first_row} * kBytesPerLine;
    // Full title planes of 28,000 bytes end exactly at the buffer's 112,000; a plane reaching past
    // it stops the copy.
    if (from + bytes > buffer.size()) break;
    set_map_mask(machine, static_cast<uint8_t>(1 << b));
    for (uint32_t i = 0; i < bytes; ++i) {
      machine.ega.write(static_cast<uint16_t>(to + i), buffer[from + i]);
    }
  }
  set_map_mask(machine, 0x0F);
}

}  // namespace ruvo
