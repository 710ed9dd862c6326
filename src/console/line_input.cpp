// Placeholder until line input lands.
#include "console/line_input.h"

namespace ruvo {

void drain_keyboard(Runtime&) {}
std::optional<uint8_t> peek_key(Runtime&) {
  return std::nullopt;
}
void take_key(Runtime&) {}
void read_line(Runtime&) {}
uint8_t next_line_char(Runtime&, uint8_t) {
  return 13;
}

}  // namespace ruvo
