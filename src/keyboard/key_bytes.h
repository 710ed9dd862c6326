#pragma once
// Keys as the system reads them, one byte each: a plain key is its ASCII code, an extended key
// its BIOS scan code with bit 7 set. The named keys derive from the machine's table of PC keys.

#include <cstdint>

#include "machine/pc_keys.h"

namespace ruvo {

inline constexpr uint8_t kExtendedKeyBit = 0x80;

constexpr uint8_t extended_key_byte(uint8_t scan) {
  return static_cast<uint8_t>(scan | kExtendedKeyBit);
}

constexpr uint8_t key_byte(const KeyStroke& key) {
  return key.ascii != 0 ? key.ascii : extended_key_byte(key.scan);
}

namespace key_bytes {
inline constexpr uint8_t kEnter = key_byte(kKeyEnter), kBackspace = key_byte(kKeyBackspace),
                         kDel = key_byte(kKeyDelete), kLeft = key_byte(kKeyLeft),
                         kRight = key_byte(kKeyRight), kHome = key_byte(kKeyHome),
                         kEnd = key_byte(kKeyEnd), kUp = key_byte(kKeyUp),
                         kDown = key_byte(kKeyDown), kCtrlLeft = key_byte(kKeyCtrlLeft),
                         kCtrlRight = key_byte(kKeyCtrlRight);
// Escape and F3 both read as the recall key.
inline constexpr uint8_t kRecall = key_byte(function_key(3));
// The extended key 0x34 reads as Backspace.
inline constexpr uint8_t kKeypadBackspace = extended_key_byte(0x34);
// The keyboard pointer: F5-F8 move it, F9 clicks.
inline constexpr uint8_t kF5 = key_byte(function_key(5)), kF6 = key_byte(function_key(6)),
                         kF7 = key_byte(function_key(7)), kF8 = key_byte(function_key(8)),
                         kF9 = key_byte(function_key(9));
}  // namespace key_bytes

}  // namespace ruvo
