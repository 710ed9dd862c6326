#include "pictures/picture_video.h"

#include <algorithm>

#include "console/ega_registers.h"
#include "runtime.h"

namespace ruvo {

namespace {

uint16_t line_offset(uint16_t page, uint32_t line) {
  return static_cast<uint16_t>(page + line * kPlaneRowBytes);
}

}  // namespace

void latched_copy_lines(Runtime& rt, uint16_t from_page, uint16_t from_line, uint16_t to_page,
                        uint16_t to_line, uint16_t lines) {
  if (lines == 0) return;
  Ega& ega = rt.machine.ega;
  const uint16_t from = line_offset(from_page, from_line), to = line_offset(to_page, to_line);
  set_write_mode(rt, 1);
  for (uint32_t i = 0; i < uint32_t{lines} * kPlaneRowBytes; ++i) {
    ega.read(static_cast<uint16_t>(from + i));
    ega.write(static_cast<uint16_t>(to + i), 0);
  }
  set_write_mode(rt, 0);
}

void copy_buffer_planes(Runtime& rt, uint32_t plane_bytes, uint16_t first_row, uint16_t rows,
                        uint16_t to_page, uint16_t to_line) {
  const auto& buffer = rt.pictures.PictureBuffer;
  const uint16_t to = line_offset(to_page, to_line);
  const uint32_t bytes = uint32_t{rows} * kPlaneRowBytes;
  for (int b = 0; b < 4; ++b) {
    const uint32_t from = plane_bytes * b + uint32_t{first_row} * kPlaneRowBytes;
    if (from + bytes > buffer.size()) break;
    set_map_mask(rt, static_cast<uint8_t>(1 << b));
    for (uint32_t i = 0; i < bytes; ++i) {
      rt.machine.ega.write(static_cast<uint16_t>(to + i), buffer[from + i]);
    }
  }
  set_map_mask(rt, 0x0F);
}

void restore_text_lines(Runtime& rt, uint16_t page, uint16_t first_line, uint16_t lines) {
  const ConsoleState& c = rt.console;
  const uint32_t begin = std::max(first_line, kPictureTopLine);
  const uint32_t end = std::min<uint32_t>(uint32_t{first_line} + lines, kLastUnderlayLine + 1);
  for (uint32_t line = begin; line < end; ++line) {
    const uint32_t store = c.UnderlayTop + (line - kPictureTopLine) * kPlaneRowBytes;
    for (uint32_t b = 0; b < kPlaneRowBytes; ++b) {
      rt.machine.ega.write(static_cast<uint16_t>(line_offset(page, line) + b),
                           c.TextUnderlay[(store + b) % kUnderlayBytes]);
    }
  }
}

}  // namespace ruvo
