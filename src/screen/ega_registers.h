#pragma once
// The EGA registers the system sets. Between operations the adapter stands in write mode 0
// with all four planes enabled.

#include <cstdint>

#include "machine/machine.h"
#include "screen/screen_state.h"

namespace ruvo {

inline constexpr uint8_t kMapMaskRegister = 2;
inline constexpr uint8_t kGraphicsModeRegister = 5;
inline constexpr uint8_t kCrtStartAddressHigh = 0x0C;

// Write mode 0 stores the CPU byte; write mode 1 stores the latches loaded by the last read.
inline void set_write_mode(Machine& machine, uint8_t mode) {
  machine.out8(kGraphicsIndexPort, kGraphicsModeRegister);
  machine.out8(kGraphicsDataPort, mode);
}

// The planes that writes reach (bit b: plane b).
inline void set_map_mask(Machine& machine, uint8_t planes) {
  machine.out8(kSequencerIndexPort, kMapMaskRegister);
  machine.out8(kSequencerDataPort, planes);
}

// The page shown from the next frame (0x0000 or 0x8000). The title is shown before start-up
// has read CrtPort from the BIOS, so the standard port stands in until then.
inline void set_display_start(Machine& machine, const ScreenState& s, uint16_t page) {
  const uint16_t port = s.CrtPort != 0 ? s.CrtPort : kCrtIndexPort;
  machine.out8(port, kCrtStartAddressHigh);
  machine.out8(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(page >> 8));
}

}  // namespace ruvo
