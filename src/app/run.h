#pragma once
// The program behind the command line: front end, machine, game, outputs.

#include <filesystem>

#include "app/game_location.h"
#include "app/options.h"

namespace ruvo {

// Runs the game as the options say and returns the exit status.
int run_app(const Options& options, const AppPaths& paths);

}  // namespace ruvo
