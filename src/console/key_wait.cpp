// The line editor's wait: DOS is polled for a key; between polls the underline cursor blinks
// (8 retraces shown, 8 hidden), the menu bar is checked for a click and the pointer follows
// the mouse and the keys F5-F9.
#include "console/key_wait.h"

#include "console/type_ahead.h"
#include "menus/menu_bar.h"
#include "menus/pointer.h"
#include "pictures/picture_area.h"
#include "runtime.h"

namespace ruvo {
namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kExtendedBit = 0x80;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kKeypadBackspace = 0x80 | 0x34;
constexpr int kRetracesPerBlink = 8;
constexpr int kUnderlineFirstLine = 12;
constexpr int kUnderlineLines = 2;

// Inverts lines 12 and 13 of the current cell in FrontPage.
void invert_underline(Runtime& rt) {
  const ConsoleState& c = rt.console;
  for (int line = kUnderlineFirstLine; line < kUnderlineFirstLine + kUnderlineLines; ++line) {
    const uint16_t at = static_cast<uint16_t>(c.FrontPage + c.TextCursor + kLineBytes * line);
    rt.machine.ega.write(at, static_cast<uint8_t>(~rt.machine.ega.read(at)));
  }
}

void toggle_underline(Runtime& rt) {
  invert_underline(rt);
  rt.console.CursorShown = !rt.console.CursorShown;
}

// One blink: the underline changes, then up to 8 retraces pass unless a key waits at the
// BIOS. True when a word was chosen from a menu.
bool blink_and_wait(Runtime& rt) {
  ConsoleState& c = rt.console;
  toggle_underline(rt);
  bool chosen = false;
  for (int rounds = kRetracesPerBlink; rounds > 0 && !chosen; --rounds) {
    if (rt.machine.bios.key_waiting()) break;
    wait_vertical_retrace(rt);
    // The menus and the pointer may draw or switch pages: the underline is off meanwhile.
    if (c.CursorShown) invert_underline(rt);
    if (c.MenusOff == 0 && handle_menu_click(rt)) chosen = true;
    const uint16_t height = rt.pictures.PictureHeight;
    track_pointer(rt);
    if (rt.pictures.PictureHeight != height) {
      c.CursorShown = false;
      rounds = kRetracesPerBlink + 1;
    }
    if (c.CursorShown) invert_underline(rt);
  }
  return chosen || c.MenuChoiceMark != 0;
}

}  // namespace

uint8_t wait_key(Runtime& rt) {
  ConsoleState& c = rt.console;
  if (auto byte = take_type_ahead_byte(c)) return *byte;
  c.CursorShown = false;
  const AwaitingPlayer awaiting(rt.machine, Awaited::kLine);
  uint8_t byte = kCarriageReturn;
  for (;;) {
    if (auto input = rt.machine.dos.direct_console_input()) {
      byte = *input;
      break;
    }
    if (blink_and_wait(rt)) break;
  }
  if (c.CursorShown) toggle_underline(rt);
  return byte;
}

uint8_t read_key(Runtime& rt) {
  uint8_t key = wait_key(rt);
  if (key == kEscape) return kKeyRecall;
  if (key == 0) key = static_cast<uint8_t>(wait_key(rt) | kExtendedBit);
  if (key == kKeypadBackspace) key = kBackspace;
  return key;
}

}  // namespace ruvo
