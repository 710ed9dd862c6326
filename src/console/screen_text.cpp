// Placeholder until the character layer lands.
#include "console/screen_text.h"

#include "runtime.h"

namespace ruvo {

void put_char(Runtime&, uint8_t) {}
void put_char_both(Runtime&, uint8_t) {}
void put_string(Runtime& rt, std::string_view text) {
  for (char c : text) {
    if (c == '$') break;
    put_char(rt, static_cast<uint8_t>(c));
  }
}
void scroll_text(Runtime&) {}
void show_front_page(Runtime&) {}

}  // namespace ruvo
