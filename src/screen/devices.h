#pragma once
// The context of the lowest floor of the system: the machine with the screen's and the
// keyboard's state. Every higher floor's context extends it, so a function takes the lowest
// context that holds what it uses.

#include "keyboard/keyboard_state.h"
#include "machine/machine.h"
#include "screen/screen_state.h"

namespace ruvo {

struct Devices {
  explicit Devices(Machine& m) : machine(m) {}
  Devices(const Devices&) = delete;
  Devices& operator=(const Devices&) = delete;

  Machine& machine;
  ScreenState screen;
  KeyboardState keyboard;
};

}  // namespace ruvo
