#pragma once
// The player's settings, set once for every game: $XDG_CONFIG_HOME/ruvo/ruvo.conf (by default
// ~/.config/ruvo/ruvo.conf), lines of KEY = VALUE, '#' beginning a comment (at the start of
// a line, or after a blank):
//
//   scale = 2                       the window at 2 times 640x480 (1 to 16)
//   mouse = off                     on or off
//   printer = ~/adventures/printer.txt   a file, or none
//   save-root = ~/adventures        each game saves in its own folder under it
//
// The command line goes over the file. A key the file does not know, a value that is not one
// the key takes and a line that is no setting are named, with the file and the line, in a
// one-line notice each and left out; a file that cannot be read is named too. Nothing in it
// can stop ruvo from starting.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace ruvo {

// Applies the settings of `text` (read from `file`, which the notices name) to what
// `options` left unset; the notices, one line each.
std::vector<std::string> apply_settings(std::string_view text, const std::filesystem::path& file,
                                        Options& options);

// Reads `file` (missing: no settings) and applies it as above.
std::vector<std::string> apply_settings_file(const std::filesystem::path& file, Options& options);

}  // namespace ruvo
