#pragma once
// The pointer, driven by the mouse driver or by F5-F9.

#include <cstdint>

namespace ruvo {

struct Runtime;

struct PointerReading {
  uint16_t x = 0, y = 0, buttons = 0;
};

// Function 3 read, 4 set position, 7 horizontal and 8 vertical limits.
PointerReading pointer_call(Runtime& rt, int function, uint16_t cx = 0, uint16_t dx = 0);
void draw_pointer(Runtime& rt);
void erase_pointer(Runtime& rt);
void set_pointer(Runtime& rt);
void track_pointer(Runtime& rt);
// Start-up: the shifted pointer copies, the ranges and the home position.
void prepare_pointer(Runtime& rt);

}  // namespace ruvo
