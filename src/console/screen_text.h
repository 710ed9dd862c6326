#pragma once
// The character layer: 8x14 cells on the EGA screen, two display pages, the scroll.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ruvo {

struct Console;

void put_char(Console& rt, uint8_t ch);
void put_char_both(Console& rt, uint8_t ch);
// Writes each byte up to, not including, a terminating '$' (or the end of the view).
void put_string(Console& rt, std::string_view dollar_text);
// Takes back the last `count` characters: backspace, space, backspace for each.
void erase_chars(Console& rt, std::size_t count);
void scroll_text(Console& rt);

}  // namespace ruvo
