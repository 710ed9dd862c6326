// Key translation by the event's key name.
#include "frontends/web/web_keys.h"

#include <array>
#include <charconv>
#include <utility>

#include "machine/pc_keys.h"

namespace ruvo {
namespace {

// Tab is the page's: it moves the focus between the page's controls (the line editor
// ignores it, so the game loses nothing).
constexpr std::array<std::pair<std::string_view, KeyStroke>, 8> kEditingKeys = {{
    {"Enter", kKeyEnter},
    {"Escape", kKeyEscape},
    {"Backspace", kKeyBackspace},
    {"Delete", kKeyDelete},
    {"ArrowUp", kKeyUp},
    {"ArrowDown", kKeyDown},
    {"Home", kKeyHome},
    {"End", kKeyEnd},
}};

// F1 to F10 as their number; 0 for any other name.
int function_key_number(std::string_view key) {
  if (key.size() < 2 || key[0] != 'F') return 0;
  int n = 0;
  const auto [end, error] = std::from_chars(key.data() + 1, key.data() + key.size(), n);
  // The digits must reach the end of the name: "F5" gives 5, while "F5x" stops early and "F12" is
  // out of range, so both give 0.
  return error == std::errc() && end == key.data() + key.size() && n >= 1 && n <= 10 ? n : 0;
}

}  // namespace

std::optional<KeyStroke> key_for_web_event(const WebKey& event) {
  const std::string_view key = event.key;
  // One byte means an ASCII character; "é" is two bytes in UTF-8, matches no name below and ends
  // as nullopt.
  if (key.size() == 1) {
    if (event.ctrl && !event.alt) return std::nullopt;
    return key_for_char(key[0]);  // printable ASCII only
  }
  if (key == "ArrowLeft") return event.ctrl ? kKeyCtrlLeft : kKeyLeft;
  if (key == "ArrowRight") return event.ctrl ? kKeyCtrlRight : kKeyRight;
  // 0 counts as false here, so other names go on to the table.
  if (const int n = function_key_number(key)) return function_key(n);
  for (const auto& [name, stroke] : kEditingKeys)
    if (name == key) return stroke;
  return std::nullopt;
}

}  // namespace ruvo
