#pragma once
// The front end the options ask for: headless with its script, or the window (where the
// mouse is on by default).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_location.h"
#include "app/options.h"
#include "machine/front_end.h"

namespace ruvo {

struct FrontEndChoice {
  std::unique_ptr<FrontEnd> front_end;  // null on error
  std::string error;
  int status = 0;
  // Shows a fatal error where the player looks (the window: a message box); none headless.
  std::function<void(const std::string& message)> show_fatal_error;
  // A person plays: the window, or the terminal on a tty.
  bool interactive = false;
};

// `window_module`: the window front end's module, loaded only when a window is to open.
FrontEndChoice choose_front_end(const Options& options, const GameSetup& setup,
                                const std::filesystem::path& window_module);

}  // namespace ruvo
