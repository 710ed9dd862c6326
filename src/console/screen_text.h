#pragma once
// The character layer: 8x14 cells on the EGA screen, two display pages, the scroll.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ruvo {

struct Runtime;

void put_char(Runtime& rt, uint8_t ch);
void put_char_both(Runtime& rt, uint8_t ch);
// Writes each byte up to, not including, a terminating '$' (or the end of the view).
void put_string(Runtime& rt, std::string_view dollar_text);
// Takes back the last `count` characters: backspace, space, backspace for each.
void erase_chars(Runtime& rt, std::size_t count);
void scroll_text(Runtime& rt);
void show_front_page(Runtime& rt);

}  // namespace ruvo
