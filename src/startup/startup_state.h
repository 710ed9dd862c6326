#pragma once
// State of the startup subsystem: one struct whose members carry the system's names and
// initial values. Owned and filled in by the startup code.

#include <cstdint>

namespace ruvo {

struct StartupState {};

}  // namespace ruvo
