// Flags and returns: set or clear Z, and leave subroutines.
#include "runtime.h"
#include "services/services.h"

namespace ruvo {

namespace {

// The compact RTS: the long at A7 is popped (A7 raised by 4) and PC := its low word.
void return_from_subroutine(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  const uint16_t top = image.reg_w(kA7);
  rt.cpu.pc = image.read16(static_cast<uint16_t>(top + 2));
  image.set_reg(kA7, image.reg(kA7) + 4);
}

}  // namespace

void set_flag(Runtime& rt, uint8_t flag, bool on) {
  rt.cpu.ccr = static_cast<uint8_t>(on ? rt.cpu.ccr | flag : rt.cpu.ccr & ~flag);
}

void drop_return(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  image.set_reg_w(kA7, static_cast<uint16_t>(image.reg_w(kA7) + 4));
  return_from_subroutine(rt);
}

void return_true(Runtime& rt) {
  set_flag(rt, kFlagZ, true);
  return_from_subroutine(rt);
}

void return_false(Runtime& rt) {
  set_flag(rt, kFlagZ, false);
  return_from_subroutine(rt);
}

void set_true(Runtime& rt) {
  set_flag(rt, kFlagZ, true);
}
void set_false(Runtime& rt) {
  set_flag(rt, kFlagZ, false);
}

}  // namespace ruvo
