// Scan codes of the US keyboard layout.
#include "machine/pc_keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ruvo {
namespace {

// Each row: the keys of one scan code, unshifted then shifted.
struct ScanKey {
  uint8_t scan;
  char plain, shifted;
};
// No character stands in two rows, so the order of the rows does not affect a lookup; the space
// bar gives the same character in both columns.
constexpr std::array<ScanKey, 48> kScanKeys = {{
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
}};

constexpr std::array<std::pair<std::string_view, KeyStroke>, 13> kNamedKeys = {{
    {"enter", kKeyEnter},
    {"esc", kKeyEscape},
    {"tab", kKeyTab},
    {"bs", kKeyBackspace},
    {"del", kKeyDelete},
    {"left", kKeyLeft},
    {"right", kKeyRight},
    {"up", kKeyUp},
    {"down", kKeyDown},
    {"home", kKeyHome},
    {"end", kKeyEnd},
    {"ctrl+left", kKeyCtrlLeft},
    {"ctrl+right", kKeyCtrlRight},
}};

// Folds only A-Z, whatever the locale; digits, '+' and other bytes pass through unchanged.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// The stroke carries c itself as its ASCII code, so 'a' and 'A' share scan code 0x1E and differ in
// 0x61 against 0x41. Control characters such as CR are in no row and give nullopt.
std::optional<KeyStroke> key_for_char(char c) {
  for (const ScanKey& key : kScanKeys)
    if (key.plain == c || key.shifted == c) return KeyStroke{static_cast<uint8_t>(c), key.scan};
  return std::nullopt;
}

std::optional<KeyStroke> key_for_name(std::string_view name) {
  for (const auto& [key_name, key] : kNamedKeys)
    if (equal_ignoring_case(name, key_name)) return key;
  if (name.size() >= 2 && lower(name[0]) == 'f') {
    int n = 0;
    for (char c : name.substr(1)) {
      // Testing n before it grows keeps it at 109 or less, so a long run of digits cannot
      // overflow: "f1000" stops at its fourth digit, with n at 100.
      if (c < '0' || c > '9' || n > 10) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    // A leading zero is refused, so "f01" is no key though n is 1; "F10" gives scan code 0x44.
    if (n >= 1 && n <= 10 && name[1] != '0') return function_key(n);
  }
  return std::nullopt;
}

}  // namespace ruvo
