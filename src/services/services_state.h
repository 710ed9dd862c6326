#pragma once
// State of the services subsystem: one struct whose members carry the system's names and
// initial values. Owned and filled in by the services code.

#include <cstdint>

namespace ruvo {

struct ServiceState {};

}  // namespace ruvo
