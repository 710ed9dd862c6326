#pragma once
// Headless input scripts (--script FILE, --keys TEXT). Ordinary characters are typed as
// keys, a newline is Enter, and braced commands name keys, waits, mouse actions, outputs,
// drive changes and undo; {{ and }} are literal braces.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "machine/keyboard.h"

namespace ruvo {

// One item of a script, as the front end delivers it. A Script makes it when it is read; its
// `path` and `keys` stay with the Script.
struct ScriptItem {
  enum class Kind : uint8_t {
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
  uint32_t count = 0;
  int16_t x = 0, y = 0;
  uint16_t button = 0;
  bool down = false;
  std::string_view path;
  char drive = 0;
  std::span<const KeyStroke> keys;
  int line = 0;  // {undo} and {redo}: the script line, for what they report
};

// A script's items, held in a few bytes each: a run of keys is one record with two bytes a
// key, every other item one record, and the paths sit in one buffer. Items are added in order
// and read in order, from a Place to the next.
class Script {
 public:
  // Where a reading stands: at an item, or past the last one.
  struct Place {
    size_t item = 0;    // items before this one
    size_t record = 0;  // the record holding the item
    size_t in_run = 0;  // the key's place in its run of keys
    size_t key = 0;     // the record's first key in keys_
    size_t path = 0;    // the record's path (if it has one) in path_ends_
  };

  // Keeps the item; its `keys` (of a {type-ahead}) and `path` are copied.
  void add(const ScriptItem& item);
  // One more key for the {type-ahead} added last.
  void add_type_ahead_key(KeyStroke key);

  size_t size() const { return items_; }
  std::optional<ScriptItem> item_at(const Place& place) const;  // nothing past the last
  Place after(const Place& place) const;
  // The memory the script holds, in bytes.
  size_t bytes_held() const;

 private:
  // An item, or a run of keys. `value` holds the keys of a run (kKey) or of a {type-ahead},
  // the frames (kWait), x and y as its two 16-bit halves (kMouseMove), the button (kMouseButton)
  // or the script line (kUndo, kRedo).
  struct Record {
    ScriptItem::Kind kind = ScriptItem::Kind::kKey;
    char drive = 0;
    bool down = false;
    uint32_t value = 0;
  };
  static bool has_path(ScriptItem::Kind kind);
  // One key more in the last record when it is of `kind` and has room, else a new record.
  void add_to_run(ScriptItem::Kind kind, KeyStroke key);

  std::vector<Record> records_;
  std::vector<KeyStroke> keys_;   // the keys of runs and of {type-ahead}, in order
  std::vector<char> path_chars_;  // the paths, one after the other
  std::vector<size_t> path_ends_;
  size_t items_ = 0;
};

struct ScriptError {
  int line = 0, column = 0;  // 1-based
  std::string message;
};

std::variant<Script, ScriptError> parse_script(std::string_view text);

}  // namespace ruvo
