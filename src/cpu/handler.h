#pragma once
// A Handler: the code that runs one opcode on the reference path.

#include <cstdint>

#include "cpu/processor.h"

namespace ruvo {

// A handler runs the opcode recorded in the Processor; pc is the address past the opcode word
// and the handler returns the next PC. PC stays in a host register from one instruction to the
// next: through the Processor it would cost a store and a load on every instruction's path.
using Handler = uint16_t (*)(Processor&, uint16_t pc);

}  // namespace ruvo
