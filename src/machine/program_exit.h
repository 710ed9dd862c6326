#pragma once
// The one way the program ends: the exit operations throw this and start() catches it.
// Other exceptions say that the host failed, never the game: memory that runs out, and an
// undo chunk that does not decompress.

#include <cstdint>
#include <string>
#include <vector>

namespace ruvo {

enum ExitStatus : int {
  kExitQuit = 0,        // the game quit, or the window was closed
  kExitFatal = 1,       // start-up failure or processor fault
  kExitUsage = 2,       // bad command line or script
  kExitInputEnded = 3,  // headless input exhausted while the program waited for input
};

struct ProgramExit {
  int status = kExitQuit;
  std::string message;     // for standard error; empty when there is nothing to say
  bool on_screen = false;  // the message stands on the game screen: the front end lingers
  // The end in a player's words, for a front end that says it beside the game (the page):
  // the file at fault and what is wrong with it, with no command-line hints. Empty when
  // `message` says it well enough.
  std::string for_player{};
  // The memory image as it stood when the end was decided, for --dump-image: recorded by an
  // exit that changes the image before it ends (the quit clears it), else by start() as the
  // program leaves it.
  std::vector<uint8_t> image{};
};

}  // namespace ruvo
