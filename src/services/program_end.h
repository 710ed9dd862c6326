#pragma once
// The ways the program ends. Both operations throw ProgramExit, caught by start().

#include <string_view>

#include "machine/program_exit.h"

namespace ruvo {

struct Runtime;

inline constexpr std::string_view kNoMemoryMessage = "Insufficient memory available from DOS\r\n$";
inline constexpr std::string_view kNoEgaMessage =
    "Unable to locate EGA device.\r\nPlease use text only version.\r\n$";

// Restores the saved video mode (once start-up has read it), prints the "$"-text through DOS
// and ends the program with `status`. Standard error gets the text and `detail` (for
// example the host file that could not be read); `for_player` goes to ProgramExit::for_player.
[[noreturn]] void exit_to_dos(Runtime& rt, std::string_view dollar_message, int status = kExitFatal,
                              std::string_view detail = {}, std::string_view for_player = {});
// Writes the "$"-text on the game screen, leaves the screen in graphics mode and ends the
// program as a fatal error; the front end keeps the message visible. Standard error gets the
// message and a second line: `what` the processor met, in plain words, and the program counter.
// For the player, the game's program (RUVO1) is named as the file at fault.
[[noreturn]] void abort_on_screen(Runtime& rt, std::string_view dollar_message,
                                  std::string_view what);

}  // namespace ruvo
