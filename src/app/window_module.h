#pragma once
// The window front end is a module of its own, loaded when a window is to open: a run that
// never opens one (headless, the terminal) does not load SDL and its libraries, and a
// missing SDL library stops only the window.

#include <filesystem>
#include <string>

#include "frontends/sdl/sdl_front_end.h"

namespace ruvo {

// The module's functions (loaded once, kept for the rest of the run), or nullptr with `error`
// saying why it could not be loaded.
const WindowFunctions* load_window_module(const std::filesystem::path& file, std::string& error);

}  // namespace ruvo
