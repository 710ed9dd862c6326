#pragma once
// Waiting for the player's keys: the blinking underline cursor, the pointer and the menus.

#include <cstdint>

namespace ruvo {

struct Runtime;

// Escape (0x1B) and F3 both read as this byte.
inline constexpr uint8_t kKeyRecall = 0xBD;

// The next raw byte: from the type-ahead buffer, or else from DOS while the cursor blinks.
// A word chosen from a menu meanwhile ends the wait as Enter (CR).
uint8_t wait_key(Runtime& rt);
// One key as one byte: extended keys are their scan code with bit 7 set; Escape is the
// recall key and the extended key 0x34 is Backspace.
uint8_t read_key(Runtime& rt);

}  // namespace ruvo
