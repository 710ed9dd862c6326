// A window that waits for the player the way the line editor does: it says it waits for a
// line, then makes a DOS console poll, then eight retraces with the cursor blinking (inverted back
// and shown again in each of them), round after round. It ends when the window is closed or Esc is
// typed.
#include <cstdio>

#include "frontends/sdl/sdl_front_end.h"
#include "machine/machine.h"
#include "machine/program_exit.h"
#include "screen/font.h"

namespace {

using namespace ruvo;

void wait_vertical_retrace(Machine& machine) {
  while (machine.in8(kInputStatusPort) & kVerticalRetraceBit) {
  }
  while (!(machine.in8(kInputStatusPort) & kVerticalRetraceBit)) {
  }
}

void draw_text(Machine& machine, int row, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto glyph = font_glyph(static_cast<uint8_t>(text[i]));
    for (int line = 0; line < kGlyphHeight; ++line)
      machine.ega.write(static_cast<uint16_t>((row * kGlyphHeight + line) * kBytesPerLine + i),
                        glyph[line]);
  }
}

void invert_cursor(Machine& machine, int row, int column) {
  for (int line = 12; line < 14; ++line) {
    const auto offset = static_cast<uint16_t>((row * kGlyphHeight + line) * kBytesPerLine + column);
    machine.ega.read(offset);
    machine.ega.write(offset, static_cast<uint8_t>(~machine.ega.plane_byte(0, offset)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool blink = !(argc > 1 && std::string_view(argv[1]) == "--no-blink");
  std::string error;
  auto front_end = open_sdl_front_end({"ruvo idle", 1, true, ".", {}, {}}, error);
  if (!front_end) {
    std::fprintf(stderr, "idle_window: %s\n", error.c_str());
    return 1;
  }
  Machine machine(*front_end, Drives{}, PrinterDevice{});
  machine.bios.set_video_mode(kEgaGraphicsMode);
  draw_text(machine, 24, "What now? ");
  try {
    const AwaitingPlayer awaiting(machine, Awaited::kLine);
    bool shown = false;
    for (;;) {
      if (const auto byte = machine.dos.direct_console_input(); byte && *byte == 0x1B) return 0;
      shown = !shown;
      if (blink) invert_cursor(machine, 24, 10);
      for (int round = 0; round < 8 && !machine.bios.key_waiting(); ++round) {
        wait_vertical_retrace(machine);
        if (blink && shown) invert_cursor(machine, 24, 10), invert_cursor(machine, 24, 10);
      }
    }
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}
