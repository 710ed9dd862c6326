#pragma once
// From the command line's game location to DOS drives and the DOS command tail, so that
// start-up reads the picture paths and the mouse option as the original did.

#include <filesystem>
#include <string>

#include "app/options.h"
#include "machine/drives.h"

namespace ruvo {

struct GameSetup {
  Drives drives;             // the save folder as the current drive C, the pictures' folders
  std::string command_tail;  // e.g. " C:\DISK1.PIX C:\DISK2.PIX /M"
  std::string title;         // the game's folder name, for the window title
  bool mouse = false;        // the mouse option is given to the game
  std::filesystem::path printer_file;  // empty: no printer
};

struct GameSetupResult {
  GameSetup setup;
  std::string error;  // empty on success
  int status = 0;     // the exit status for the error
};

// mouse_default: the front end's choice when neither --mouse, --no-mouse nor an option
// word decides. bundled_game: the folder of the bundled game (no positional arguments).
GameSetupResult locate_game(const Options& options, bool mouse_default,
                            const std::filesystem::path& bundled_game);

// The original's option rule: the second character, with bits 5 and 7 cleared, is 'M'.
bool is_mouse_option(std::string_view word);

}  // namespace ruvo
