// Placeholder until the pointer lands.
#include "menus/pointer.h"

namespace ruvo {

PointerReading pointer_call(Runtime&, int, uint16_t, uint16_t) { return {}; }
void draw_pointer(Runtime&) {}
void erase_pointer(Runtime&) {}
void set_pointer(Runtime&) {}
void track_pointer(Runtime&) {}
void prepare_pointer(Runtime&) {}

}  // namespace ruvo
