// The line editor's wait: DOS is polled for a key; between polls the underline cursor blinks
// (8 retraces shown, 8 hidden), the menu bar is checked for a click and the pointer follows
// the mouse and the keys F5-F9.
#include "console/key_wait.h"

#include "console/console.h"
#include "keyboard/key_bytes.h"
#include "keyboard/type_ahead.h"
#include "menus/menu_bar.h"
#include "menus/pointer.h"
#include "pictures/picture_area.h"
#include "screen/characters.h"
#include "screen/pages.h"

namespace ruvo {
namespace {

constexpr int kRetracesPerBlink = 8;
constexpr int kUnderlineFirstLine = 12;
constexpr int kUnderlineLines = 2;

// Inverts lines 12 and 13 of the current cell in FrontPage.
void invert_underline(Console& rt) {
  const ConsoleState& c = rt.console;
  for (int line = kUnderlineFirstLine; line < kUnderlineFirstLine + kUnderlineLines; ++line) {
    const uint16_t at =
        static_cast<uint16_t>(rt.screen.FrontPage + c.TextCursor + kBytesPerLine * line);
    rt.machine.ega.write(at, static_cast<uint8_t>(~rt.machine.ega.read(at)));
  }
}

void toggle_underline(Console& rt) {
  invert_underline(rt);
  rt.console.CursorShown = !rt.console.CursorShown;
}

// One blink: the underline changes, then up to 8 retraces pass unless a key waits at the
// BIOS. True when a word was chosen from a menu.
bool blink_and_wait(Console& rt) {
  ConsoleState& c = rt.console;
  toggle_underline(rt);
  bool chosen = false;
  for (int rounds = kRetracesPerBlink; rounds > 0 && !chosen; --rounds) {
    if (rt.machine.bios.key_waiting()) break;
    wait_vertical_retrace(rt);
    // The menus and the pointer may draw or switch pages: the underline is off meanwhile.
    if (c.CursorShown) invert_underline(rt);
    if (c.MenusOff == 0 && choose_from_menus(rt)) chosen = true;
    const uint16_t height = rt.screen.PictureHeight;
    drag_picture_edge(rt, track_pointer(rt));
    if (rt.screen.PictureHeight != height) {
      c.CursorShown = false;
      rounds = kRetracesPerBlink + 1;
    }
    if (c.CursorShown) invert_underline(rt);
  }
  return chosen || c.MenuChoiceMark != 0;
}

}  // namespace

bool choose_from_menus(Console& rt) {
  const std::optional<std::string_view> word = handle_menu_click(rt);
  if (!word) return false;
  // The chosen word becomes the line; what was typed before goes to RecallLine, so that it
  // comes back at the next line of input.
  ConsoleState& c = rt.console;
  const int typed = c.InputLength < kMaxInputChars ? c.InputLength : kMaxInputChars;
  c.MenuChoiceMark = static_cast<uint8_t>(typed + 1);
  for (int i = 0; i < typed; ++i) c.RecallLine[i] = c.InputLine[i];
  c.RecallLine[typed] = kCarriageReturn;
  for (std::size_t i = 0; i < word->size(); ++i) c.InputLine[i] = static_cast<uint8_t>((*word)[i]);
  c.InputLength = static_cast<uint8_t>(word->size());
  return true;
}

uint8_t wait_key(Console& rt) {
  ConsoleState& c = rt.console;
  if (auto byte = take_type_ahead_byte(rt.keyboard)) return *byte;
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

uint8_t read_key(Console& rt) {
  uint8_t key = wait_key(rt);
  if (key == kEscape) return key_bytes::kRecall;
  if (key == 0) key = extended_key_byte(wait_key(rt));
  if (key == key_bytes::kKeypadBackspace) key = key_bytes::kBackspace;
  return key;
}

}  // namespace ruvo
