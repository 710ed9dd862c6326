// Placeholder until game text output lands.
#include "console/game_text.h"

namespace ruvo {

void put_game_char(Runtime&, uint8_t, uint8_t, uint8_t) {}

}  // namespace ruvo
