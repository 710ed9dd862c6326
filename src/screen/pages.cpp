// The display pages, the retrace and the copies between pages.
#include "screen/pages.h"

#include <algorithm>

#include "screen/ega_registers.h"

namespace ruvo {

void wait_vertical_retrace(Devices& d) {
  const uint16_t port = d.screen.CrtStatusPort != 0 ? d.screen.CrtStatusPort : kInputStatusPort;
  // Called in the middle of a retrace, a single wait would return late in it; letting it pass
  // first gives the caller a whole one.
  while (d.machine.in8(port) & kVerticalRetraceBit) {
  }
  while (!(d.machine.in8(port) & kVerticalRetraceBit)) {
  }
}

void show_front_page(Devices& d) {
  set_display_start(d.machine, d.screen, d.screen.FrontPage);
  wait_vertical_retrace(d);
}

void latched_copy_lines(Machine& machine, uint16_t from_page, uint16_t from_line, uint16_t to_page,
                        uint16_t to_line, uint16_t lines) {
  if (lines == 0) return;
  Ega& ega = machine.ega;
  const uint16_t from = line_offset(from_page, from_line), to = line_offset(to_page, to_line);
  set_write_mode(machine, 1);
  // Bytes go in ascending order, so overlapping ranges copy correctly only towards lower
  // addresses.
  for (uint32_t i = 0; i < uint32_t{lines} * kBytesPerLine; ++i) {
    // The read fills the latches from all four planes; the write stores those, and its 0 is
    // ignored.
    ega.read(static_cast<uint16_t>(from + i));
    ega.write(static_cast<uint16_t>(to + i), 0);
  }
  set_write_mode(machine, 0);
}

void restore_text_lines(Devices& d, uint16_t page, uint16_t first_line, uint16_t lines) {
  const ScreenState& s = d.screen;
  const uint32_t begin = std::max(first_line, kPictureTopLine);
  const uint32_t end = std::min<uint32_t>(uint32_t{first_line} + lines, kLastUnderlayLine + 1);
  for (uint32_t line = begin; line < end; ++line) {
    const uint32_t store = s.UnderlayTop + (line - kPictureTopLine) * kBytesPerLine;
    for (uint32_t b = 0; b < kBytesPerLine; ++b) {
      d.machine.ega.write(static_cast<uint16_t>(line_offset(page, line) + b),
                          s.TextUnderlay[(store + b) % kUnderlayBytes]);
    }
  }
}

}  // namespace ruvo
