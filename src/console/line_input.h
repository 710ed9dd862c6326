#pragma once
// Keyboard type-ahead and the line editor.

#include <cstdint>
#include <optional>

namespace ruvo {

struct Runtime;

// Moves waiting keys into the type-ahead buffer until none waits or the buffer is full.
void drain_keyboard(Runtime& rt);
// The next key (translated byte, extended keys with bit 7 set) without taking it, if one waits.
std::optional<uint8_t> peek_key(Runtime& rt);
// Takes the key that peek_key reported.
void take_key(Runtime& rt);
// Reads and edits a new input line into the input line buffer.
void read_line(Runtime& rt);
// The next character of the player's input line (CR ends each line); reads a new line with
// MenusOff = menus_off for the duration of the read when none is left.
uint8_t next_line_char(Runtime& rt, uint8_t menus_off);

}  // namespace ruvo
