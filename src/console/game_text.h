#pragma once
// Game text output: formatting, word wrap and paging of the game's characters.

#include <cstdint>

namespace ruvo {

struct Console;

void put_game_char(Console& rt, uint8_t ch, uint8_t window, uint8_t at_flag);

}  // namespace ruvo
