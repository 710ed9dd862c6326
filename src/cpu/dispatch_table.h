#pragma once
// The DispatchTable: 128 handlers indexed by the top seven opcode bits.

#include <array>

#include "cpu/processor.h"

namespace ruvo {

using Handler = void (*)(Processor&);

extern const std::array<Handler, 128> kDispatchTable;

}  // namespace ruvo
