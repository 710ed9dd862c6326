#pragma once
// Keyboard type-ahead and the line editor.

#include <cstdint>
#include <optional>

namespace ruvo {

struct Runtime;

// Moves waiting keys into the type-ahead buffer until none waits or the buffer is full.
void drain_keyboard(Runtime& rt);
// The next key without taking it, if one waits: from the type-ahead buffer, else from the
// BIOS. A plain key is its ASCII code, an extended key its scan code with bit 7 set.
std::optional<uint8_t> peek_key(Runtime& rt);
// Takes the key that peek_key reported, from where peek_key found it (both bytes of an
// extended key).
void take_key(Runtime& rt);
// Shows the pending prompt, edits a new line into InputLine (InputLength counts its CR) and
// echoes it to the printer.
void read_line(Runtime& rt);
// The next character of the player's input line (CR ends each line); reads a new line with
// MenusOff = menus_off for the duration of the read when none is left.
uint8_t next_line_char(Runtime& rt, uint8_t menus_off);

}  // namespace ruvo
