#pragma once
// State of the menus subsystem: one struct whose members carry the system's names and
// initial values. Owned and filled in by the menus code.

#include <cstdint>

namespace ruvo {

struct MenuState {};

}  // namespace ruvo
