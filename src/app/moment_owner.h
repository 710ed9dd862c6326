#pragma once
// Whose moment a resume file is: the game's identity that the file records against the one
// start-up gives the game's data files. Only known once start-up has loaded them, so the game
// is started for it, headless, and ended once start-up is over.

#include <filesystem>

#include "app/game_location.h"

namespace ruvo {

// Whether the resume file `file` is a moment of the game that `setup` plays: false when it is
// another game's, or no snapshot whose identity can be read (the file is then left to the run
// that continues it, which says why).
bool is_moment_of_game(const std::filesystem::path& file, const GameSetup& setup);

}  // namespace ruvo
