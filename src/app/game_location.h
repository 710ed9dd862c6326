#pragma once
// From the command line's game location to DOS drives and the DOS command tail, so that
// start-up reads the picture paths and the mouse option as the original did.

#include <filesystem>
#include <functional>
#include <string>

#include "app/options.h"
#include "machine/drives.h"

namespace ruvo {

// Where this ruvo finds its bundled game, and whether it is an installed one.
struct AppPaths {
  std::filesystem::path bundled_game;  // the bundled game's folder
  // An installed ruvo's default save folder holds one folder per game (the user's data
  // folder); empty for the build tree's ruvo, which saves in the current folder.
  std::filesystem::path user_saves;
  // The window front end's module (ruvo-window.so), loaded when a window opens.
  std::filesystem::path window_module;
};

struct GameSetup {
  Drives drives;             // the save folder as the current drive C, the pictures' folders
  std::string command_tail;  // e.g. " C:\DISK1.PIX C:\DISK2.PIX /M"
  std::string title;         // the game's folder or image name, for its save folder
  std::string name;          // for the window's title: its NAME file's line, else `title`
  std::filesystem::path save_dir;
  bool mouse = false;                  // the mouse option is given to the game
  std::filesystem::path printer_file;  // empty: no printer
};

struct GameSetupResult {
  GameSetup setup;
  std::string error;  // empty on success
  int status = 0;     // the exit status for the error
};

// Whether the resume file `file` is a moment of the game that `setup` plays
// (app/moment_owner.h).
using MomentCheck = std::function<bool(const std::filesystem::path& file, const GameSetup& setup)>;

// mouse_default: the front end's choice when neither --mouse, --no-mouse nor an option
// word decides. The bundled game is played when no game is given. A game on images keeps the
// save folder of its old name (save_folder.h) only while `is_moment_of_game` says its moment
// is this game's; without the check, any moment there counts as this game's.
GameSetupResult locate_game(const Options& options, bool mouse_default, const AppPaths& paths,
                            const MomentCheck& is_moment_of_game = {});

// The original's option rule: the second character, with bits 5 and 7 cleared, is 'M'.
bool is_mouse_option(std::string_view word);

}  // namespace ruvo
