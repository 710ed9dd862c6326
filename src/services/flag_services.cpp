// Flags and returns: set or clear Z, and leave subroutines.
#include "cpu/operand.h"
#include "services/runtime.h"
#include "services/services.h"

namespace ruvo {

void set_flag(Runtime& rt, uint8_t flag, bool on) {
  // Only the bits in flag change; the other condition bits pass through.
  rt.cpu.ccr = static_cast<uint8_t>(on ? rt.cpu.ccr | flag : rt.cpu.ccr & ~flag);
}

void drop_return(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  // Return addresses take 4 bytes, so this discards the top one and the return uses the one
  // beneath it.
  image.set_reg_w(kA7, static_cast<uint16_t>(image.reg_w(kA7) + 4));
  return_from_subroutine(rt.cpu);
}

void return_true(Runtime& rt) {
  // Z carries the answer to the code returned to.
  set_flag(rt, kFlagZ, true);
  return_from_subroutine(rt.cpu);
}

void return_false(Runtime& rt) {
  set_flag(rt, kFlagZ, false);
  return_from_subroutine(rt.cpu);
}

void set_true(Runtime& rt) {
  set_flag(rt, kFlagZ, true);
}
void set_false(Runtime& rt) {
  set_flag(rt, kFlagZ, false);
}

}  // namespace ruvo
