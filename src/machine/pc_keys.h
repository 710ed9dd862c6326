#pragma once
// PC keystrokes as the BIOS delivers them: ASCII code and scan code of the US layout for
// the printable characters, and the editing and function keys the system reads.

#include <optional>
#include <string_view>

#include "machine/keyboard.h"

namespace ruvo {

inline constexpr KeyStroke kKeyEnter{0x0D, 0x1C}, kKeyEscape{0x1B, 0x01}, kKeyTab{0x09, 0x0F},
    kKeySpace{0x20, 0x39}, kKeyBackspace{0x08, 0x0E};
inline constexpr KeyStroke kKeyLeft{0, 0x4B}, kKeyRight{0, 0x4D}, kKeyUp{0, 0x48},
    kKeyDown{0, 0x50}, kKeyHome{0, 0x47}, kKeyEnd{0, 0x4F}, kKeyDelete{0, 0x53},
    kKeyCtrlLeft{0, 0x73}, kKeyCtrlRight{0, 0x74};
inline constexpr uint8_t kScanF1 = 0x3B;  // F1-F10 are 0x3B-0x44

inline constexpr KeyStroke function_key(int n) {  // n = 1..10
  return {0, static_cast<uint8_t>(kScanF1 + n - 1)};
}

// The keystroke that types a printable ASCII character (0x20-0x7E), with its scan code.
std::optional<KeyStroke> key_for_char(char c);

// The keystroke of a key name: Enter Esc Tab BS Del Left Right Up Down Home End Ctrl+Left
// Ctrl+Right F1..F10 (any letter case).
std::optional<KeyStroke> key_for_name(std::string_view name);

}  // namespace ruvo
