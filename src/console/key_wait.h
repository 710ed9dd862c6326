#pragma once
// Waiting for the player's keys: the blinking underline cursor, the pointer and the menus.

#include <cstdint>

namespace ruvo {

struct Console;

// The next raw byte: from the type-ahead buffer, or else from DOS while the cursor blinks.
// A word chosen from a menu meanwhile ends the wait as Enter (CR).
uint8_t wait_key(Console& rt);
// One key as one byte: extended keys are their scan code with bit 7 set; Escape is the
// recall key and the extended key 0x34 is Backspace.
uint8_t read_key(Console& rt);
// A click on the menu bar at a retrace of the wait: runs the menu; a chosen word replaces the
// line in InputLine, with MenuChoiceMark set (wait_key then returns Enter). True when a word
// was chosen.
bool choose_from_menus(Console& rt);

}  // namespace ruvo
