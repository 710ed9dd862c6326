#pragma once
// The SDL2 window: the EGA screen at 4:3 with sharp scaling, the keyboard through SDL text
// input and key events, the mouse, the bell, fullscreen (F11, Alt+Enter), screenshots (F12),
// undo and redo (Ctrl+Z, Ctrl+Y), the text read back (PgUp, the wheel), paste line by line
// (Ctrl+V, Shift+Insert), earlier lines (Ctrl+Up, Ctrl+Down) and the question whether to
// continue where the player left off.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontends/capture/screen_capture.h"
#include "machine/front_end.h"

namespace ruvo {

struct SdlOptions {
  std::string title;  // starts with "ruvo"
  int scale = 0;      // window size in multiples of 640x480; 0: as remembered, else one that fits
  bool mouse = true;  // the host mouse drives the game's mouse driver
  std::filesystem::path screenshot_dir;
  std::vector<Glyph> glyphs;  // the game's font, for the window's own notices
  // Where the window's place and size are remembered between runs; empty: nowhere.
  std::filesystem::path placement_file;
};

// nullptr with `error` set when there is no display to open a window on.
std::unique_ptr<FrontEnd> open_sdl_front_end(const SdlOptions& options, std::string& error);

// A message box titled "ruvo: error" with `message`, until the player closes it.
void show_error_box(const std::string& message);

// What the window's module (ruvo-window.so, which alone links SDL) gives the program: its
// function kWindowEntry returns these. The program and the module are built together.
struct WindowFunctions {
  std::unique_ptr<FrontEnd> (*open)(const SdlOptions& options, std::string& error);
  void (*show_error)(const std::string& message);
};
inline constexpr const char* kWindowEntry = "ruvo_window_functions";

}  // namespace ruvo
