#pragma once
// Headless input scripts (--script FILE, --keys TEXT). Ordinary characters are typed as
// keys, a newline is Enter, and braced commands name keys, waits, mouse actions, outputs,
// drive changes and undo; {{ and }} are literal braces.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "machine/keyboard.h"

namespace ruvo {

struct ScriptItem {
  enum class Kind {
    kKey,          // one keystroke
    kWait,         // `count` frames pass while the program waits
    kMouseMove,    // the mouse to (x, y)
    kMouseButton,  // `button` pressed (down) or released
    kShot,         // a screenshot PNG to `path`
    kText,         // the screen text to `path`
    kTypeAhead,    // `keys` into the keyboard buffer at once
    kMount,        // drive `drive` mounted on the folder `path`
    kMountEmpty,   // drive `drive` mounted with no disk
    kUndo,         // back to the start of the line before (at the next wait for a line)
    kRedo,         // forward again to the start of a line undone
    kSwap,         // the next disk of drive `drive`'s stack goes in
  };
  Kind kind = Kind::kKey;
  KeyStroke key;
  uint64_t count = 0;
  int16_t x = 0, y = 0;
  uint16_t button = 0;
  bool down = false;
  std::filesystem::path path;
  char drive = 0;
  std::vector<KeyStroke> keys;
  int line = 0, column = 0;  // where the item stands in the script
};

struct Script {
  std::vector<ScriptItem> items;
};

struct ScriptError {
  int line = 0, column = 0;  // 1-based
  std::string message;
};

std::variant<Script, ScriptError> parse_script(std::string_view text);

}  // namespace ruvo
