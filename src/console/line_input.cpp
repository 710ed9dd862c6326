// A line of input: the prompt the game wrote is shown, the line is edited and echoed to the
// printer, and the game then reads it one character at a time, ending with CR.
#include "console/line_input.h"

#include "console/console.h"
#include "console/line_editor.h"
#include "console/printer_echo.h"
#include "console/screen_text.h"
#include "menus/pointer.h"

namespace ruvo {

void read_line(Console& rt) {
  ConsoleState& c = rt.console;
  forget_clicks(rt.menus);
  // The prompt, written by the game without a line end, is still pending.
  for (int i = 0; i < c.PendingLength; ++i) put_char_both(rt, c.PendingLine[i]);
  allow_pointer(rt.menus, true);
  {
    // The editing itself is not echoed; only the finished line is. The whole line is one
    // wait for the player, which the machine reports as beginning once. What the echo returns
    // to is kept in the console's state, with the rest of the line wait.
    const EchoHeldOff held(rt, c.EchoAfterLine);
    const AwaitingPlayer awaiting(rt.machine, Awaited::kLine);
    edit_line(rt);
  }
  echo_input_line(rt, std::span<const uint8_t>(c.InputLine.data(), c.InputLength));
  allow_pointer(rt.menus, false);
  c.PendingLength = 0;
  c.LinesBeforeMore = kLinesAfterInput;
}

uint8_t next_line_char(Console& rt, uint8_t menus_off) {
  ConsoleState& c = rt.console;
  if (c.InputLength == 0) {
    c.MenusOff = menus_off;
    read_line(rt);
    c.MenusOff = 0;
    c.InputReadPos = 0;
  }
  const uint8_t ch = c.InputLine[c.InputReadPos % kInputLineSize];
  ++c.InputReadPos;
  --c.InputLength;
  return ch;
}

}  // namespace ruvo
