#pragma once
// A line of input: read with the line editor, then handed to the game a character at a time.

#include <cstdint>

namespace ruvo {

struct Console;

// Shows the pending prompt, edits a new line into InputLine (InputLength counts its CR) and
// echoes it to the printer.
void read_line(Console& rt);
// The next character of the player's input line (CR ends each line); reads a new line with
// MenusOff = menus_off for the duration of the read when none is left.
uint8_t next_line_char(Console& rt, uint8_t menus_off);

}  // namespace ruvo
