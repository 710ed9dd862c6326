#pragma once
// The few EGA registers the console touches. Between operations the adapter stands in write
// mode 0 with all four planes enabled.

#include <cstdint>

#include "runtime.h"

namespace ruvo {

inline constexpr uint8_t kGraphicsModeRegister = 5;
inline constexpr uint8_t kCrtStartAddressHigh = 0x0C;

// Write mode 0 stores the CPU byte; write mode 1 stores the latches loaded by the last read.
inline void set_write_mode(Runtime& rt, uint8_t mode) {
  rt.machine.out8(kGraphicsIndexPort, kGraphicsModeRegister);
  rt.machine.out8(kGraphicsDataPort, mode);
}

}  // namespace ruvo
