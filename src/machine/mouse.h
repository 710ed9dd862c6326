#pragma once
// The mouse driver (interrupt 33h functions 0, 3, 4, 7 and 8) in 640x350 coordinates.
// The front end feeds it the host mouse; the program reads and sets it.
//
// A press is never lost between two reads: a button pressed since the last read is reported
// pressed by the next read even when it was released before it (a quick tap), and the
// release by the read after.

#include <cstdint>
#include <functional>

namespace ruvo {

struct MouseReading {
  int16_t x = 0, y = 0;
  uint16_t buttons = 0;  // bit 0 left, bit 1 right
};

inline constexpr uint16_t kLeftButton = 1, kRightButton = 2;

class MouseDriver {
 public:
  // Program side.
  void reset();                                  // function 0
  MouseReading read();                           // function 3
  void set_position(int16_t x, int16_t y);       // function 4 (clamped to the limits)
  void set_x_limits(int16_t low, int16_t high);  // function 7
  void set_y_limits(int16_t low, int16_t high);  // function 8
  // Front-end side.
  void host_move(int16_t x, int16_t y);  // clamped to the limits
  void host_buttons(uint16_t buttons);
  // The host mouse as it is now, without a driver call (no press kept for the next read).
  MouseReading position() const { return {x_, y_, buttons_}; }
  bool in_use() const { return in_use_; }  // the program has reset the driver
  bool position_set_by_program() const { return position_set_; }
  void acknowledge_position() { position_set_ = false; }
  // Called at each function 3 before it answers (the machine points it at the front end).
  void set_read_hook(std::function<void()> hook) { read_hook_ = std::move(hook); }

  template <class Fields>
  void describe(Fields& f) {
    f.saved("x", x_);
    f.saved("y", y_);
    f.saved("buttons", buttons_, 0, kLeftButton | kRightButton);
    f.saved("unreported_presses", unreported_presses_, 0, kLeftButton | kRightButton);
    f.saved("x_low", x_low_);
    f.saved("x_high", x_high_);
    f.saved("y_low", y_low_);
    f.saved("y_high", y_high_);
    f.saved("in_use", in_use_);
    f.saved("position_set", position_set_);
    f.not_saved(read_hook_, "the host's: the machine points it at the front end");
    f.check("is outside its limits",
            [&] { return x_low_ <= x_ && x_ <= x_high_ && y_low_ <= y_ && y_ <= y_high_; });
  }

 private:
  friend class MachineState;  // snapshots
  void clamp();

  int16_t x_ = 320, y_ = 175;
  uint16_t buttons_ = 0;
  uint16_t unreported_presses_ = 0;  // pressed since the last read
  int16_t x_low_ = 0, x_high_ = 639, y_low_ = 0, y_high_ = 349;
  bool in_use_ = false;
  bool position_set_ = false;
  std::function<void()> read_hook_;
};

}  // namespace ruvo
