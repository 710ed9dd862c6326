// Lines are assembled in PendingLine and drawn whole with put_char. The main window counts its
// lines and stops with "<MORE>" when a screenful has gone by without the player typing.
#include "console/paging.h"

#include "console/console.h"
#include "console/printer_echo.h"
#include "console/screen_text.h"
#include "keyboard/type_ahead.h"
#include "menus/pointer.h"
#include "pictures/picture_area.h"
#include "screen/characters.h"

namespace ruvo {
namespace {

constexpr std::string_view kMorePrompt = "<MORE>$";
constexpr std::string_view kMoreErasure = "\b\b\b\b\b\b      \b\b\b\b\b\b$";

void draw_pending_line(Console& rt) {
  ConsoleState& c = rt.console;
  if (c.OutputWindow == 0 && --c.LinesBeforeMore == 0) {
    paging_prompt(rt);
    c.LinesBeforeMore = kLinesPerPage;
  }
  if (c.PendingLength == 0) {
    put_char(rt, kCarriageReturn);
  } else {
    for (int i = 0; i < c.PendingLength; ++i) put_char(rt, c.PendingLine[i]);
    // A full line has already moved the cursor to the next row.
    if (c.PendingLength < kPendingLineSize) put_char(rt, kCarriageReturn);
  }
  c.PendingLength = 0;
}

// The key that answers the prompt, taken whole: for an extended key DOS delivers 0 and then
// the scan code, and the scan code is not left behind to be read as a typed character.
void wait_for_any_key(Console& rt) {
  const AwaitingPlayer awaiting(rt.machine, Awaited::kMore);
  for (;;) {
    drag_picture_edge(rt, track_pointer(rt));
    if (auto byte = rt.machine.dos.direct_console_input()) {
      if (*byte == 0) rt.machine.dos.direct_console_input();
      return;
    }
  }
}

}  // namespace

void page_char(Console& rt, uint8_t ch) {
  ConsoleState& c = rt.console;
  if (ch != kCarriageReturn) {
    // A screen line never starts with a space.
    if (ch == ' ' && c.PendingLength == 0) return;
    if (ch == kBackspace) {
      if (c.PendingLength > 0) --c.PendingLength;
      return;
    }
    c.PendingLine[c.PendingLength++] = ch;
    if (c.PendingLength < kPendingLineSize) return;
  }
  draw_pending_line(rt);
}

void paging_prompt(Console& rt) {
  const EchoHeldOff held(rt);
  put_string(rt, kMorePrompt);
  rt.machine.dos.bell();
  drain_keyboard(rt.machine, rt.keyboard);
  rt.menus.PointerVisible = 0xFF;
  draw_pointer(rt);
  wait_for_any_key(rt);
  erase_pointer(rt);
  rt.menus.PointerVisible = 0;
  put_string(rt, kMoreErasure);
}

}  // namespace ruvo
