#pragma once
// State of the console subsystem: one struct whose members carry the system's names and
// initial values. Owned and filled in by the console code.

#include <cstdint>

namespace ruvo {

struct ConsoleState {};

}  // namespace ruvo
