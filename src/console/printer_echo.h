#pragma once
// Printer echo: the main window's text and the typed lines, as raw bytes to the DOS printer
// handle while PrinterEcho is on. A failing write reaches the critical-error handler inside
// DOS, which switches the echo off; the byte is then lost. The same bytes go to the machine's
// transcript whatever PrinterEcho says, unless the echo is held off.

#include <cstdint>
#include <span>

#include "console/console_state.h"

namespace ruvo {

struct Console;

// One character as it is drawn.
void echo_byte(Console& rt, uint8_t ch);
// CR LF, sent with each scroll of the main window.
void echo_line_end(Console& rt);
// The main window began a new row without a scroll: marked in the transcript only (the
// printout goes on in the same line).
void echo_row_start(Console& rt);
// A finished input line with its CR, in one write.
void echo_input_line(Console& rt, std::span<const uint8_t> line);

// Holds the echo off for its lifetime, then gives it back its previous value: the writers that
// stay out of the printout and the transcript (prompts, the line editor, the second copy of
// put_char_both).
class EchoHeldOff {
 public:
  explicit EchoHeldOff(Console& rt) : EchoHeldOff(rt, own_) {}
  // The switches saved in `saved` (a member of the console's state) instead of the hold.
  EchoHeldOff(Console& rt, SavedEcho& saved);
  ~EchoHeldOff();
  EchoHeldOff(const EchoHeldOff&) = delete;
  EchoHeldOff& operator=(const EchoHeldOff&) = delete;

 private:
  Console& rt_;
  SavedEcho own_;
  SavedEcho& saved_;
};

}  // namespace ruvo
