#pragma once
// Where the window stood, how big it was and whether it was fullscreen, remembered for the
// user (not per game) in a small text file of the user's configuration folder:
//   x 120
//   y 80
//   width 1920
//   height 1440
//   fullscreen 0
// A file that is missing, unreadable, not a regular file of a few bytes, or says anything
// else, is not used; the window then opens in the middle of the first display, as it does
// where the remembered place is on no display or the size fits none.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ruvo {

struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;  // the window's place when not fullscreen
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

std::optional<WindowPlacement> parse_window_placement(std::string_view text);
std::string format_window_placement(const WindowPlacement& placement);

// The file's placement; nullopt with a one-line `notice` naming the file when the file is there
// but cannot be used (without one when there is no file).
std::optional<WindowPlacement> load_window_placement(const std::filesystem::path& file,
                                                     std::string& notice);
// Creates the file's folder when missing; false when the file could not be written.
bool save_window_placement(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace ruvo
