#pragma once
// State of the pictures subsystem: one struct whose members carry the system's names and
// initial values. Owned and filled in by the pictures code.

#include <cstdint>

namespace ruvo {

struct PictureState {};

}  // namespace ruvo
