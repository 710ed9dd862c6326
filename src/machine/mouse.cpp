// The mouse driver: position and buttons in screen coordinates, always inside the limits.
#include "machine/mouse.h"

#include <algorithm>
#include <utility>

namespace ruvo {

void MouseDriver::reset() {
  x_ = 320, y_ = 175;
  x_low_ = 0, x_high_ = 639, y_low_ = 0, y_high_ = 349;
  in_use_ = true;
  position_set_ = true;
  unreported_presses_ = 0;
}

MouseReading MouseDriver::read() {
  if (read_hook_) read_hook_();
  MouseReading reading = position();
  reading.buttons |= unreported_presses_;
  unreported_presses_ = 0;
  return reading;
}

void MouseDriver::set_position(int16_t x, int16_t y) {
  x_ = x, y_ = y;
  clamp();
  position_set_ = true;
}

// As the driver does, limits given the wrong way round are swapped.
void MouseDriver::set_x_limits(int16_t low, int16_t high) {
  x_low_ = std::min(low, high), x_high_ = std::max(low, high);
  clamp();
}

void MouseDriver::set_y_limits(int16_t low, int16_t high) {
  y_low_ = std::min(low, high), y_high_ = std::max(low, high);
  clamp();
}

void MouseDriver::host_move(int16_t x, int16_t y) {
  x_ = x, y_ = y;
  clamp();
}

void MouseDriver::host_buttons(uint16_t buttons) {
  buttons &= kLeftButton | kRightButton;
  unreported_presses_ |= buttons & ~buttons_;
  buttons_ = buttons;
}

void MouseDriver::clamp() {
  x_ = std::clamp(x_, x_low_, x_high_);
  y_ = std::clamp(y_, y_low_, y_high_);
}

}  // namespace ruvo
