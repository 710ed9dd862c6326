#pragma once
// Saved games: a stretch of the GameImage in a file whose name the game passes.

#include <cstdint>

namespace ruvo {

struct GameImage;

// From `name` on, the first NUL or '.' and the bytes after it become ".GAM" and a NUL.
void append_game_extension(GameImage& image, uint16_t name);

}  // namespace ruvo
