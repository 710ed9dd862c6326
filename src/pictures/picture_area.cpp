// Placeholder until the picture area lands.
#include "pictures/picture_area.h"

#include "runtime.h"

namespace ruvo {

void wait_vertical_retrace(Runtime& rt) {
  // Input status register at CrtPort + 6 (0x3DA), bit 3.
  while (rt.machine.in8(0x3DA) & 0x08) {
  }
  while (!(rt.machine.in8(0x3DA) & 0x08)) {
  }
}
void resize_picture_area(Runtime&, int) {}

}  // namespace ruvo
