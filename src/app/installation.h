#pragma once
// Where this ruvo runs from: the build tree, or an installation (bin/ruvo beside
// share/ruvo/games/), which plays the installed bundled game and saves in the user's data
// folder.

#include <filesystem>

#include "app/game_location.h"

namespace ruvo {

// The window front end's module: beside the executable in the build tree, in lib/ruvo/ when
// installed.
inline constexpr const char* kWindowModuleFile = "ruvo-window.so";

// executable: this program's file. The bundled game is the installed one when it sits under
// the executable's prefix, otherwise build_tree_game.
AppPaths find_app_paths(const std::filesystem::path& executable,
                        const std::filesystem::path& build_tree_game);

// $XDG_DATA_HOME/ruvo, or ~/.local/share/ruvo; empty when neither variable gives an
// absolute folder.
std::filesystem::path user_save_root();
// $XDG_CONFIG_HOME/ruvo, or ~/.config/ruvo; empty as above.
std::filesystem::path user_config_root();

}  // namespace ruvo
