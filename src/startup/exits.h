#pragma once
// The ways the program ends. Both operations throw ProgramExit, caught by start().

#include <string_view>

#include "startup/platform/program_exit.h"

namespace ruvo {

struct Runtime;

// Restores the saved video mode (once start-up has read it), prints the "$"-text through DOS
// and ends the program.
[[noreturn]] void exit_to_dos(Runtime& rt, std::string_view dollar_message, int status = kExitFatal);
// Writes the "$"-text on the game screen, leaves the screen in graphics mode, ends abnormally.
[[noreturn]] void abort_on_screen(Runtime& rt, std::string_view dollar_message);

}  // namespace ruvo
