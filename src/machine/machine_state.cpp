/*
 * Scans DOS handles 5 to 19, past the devices, for a descriptor still held.
 */
#include "machine/machine_state.h"

namespace ruvo {

bool MachineState::files_open(const Machine& machine) {
  for (uint16_t handle = kPrinterHandle + 1; handle < kDosHandles; ++handle)
    if (machine.dos.files_[handle].fd >= 0) return true;
  return false;
}

}  // namespace ruvo
