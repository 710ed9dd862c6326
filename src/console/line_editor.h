#pragma once
// The line editor: builds the player's line in InputLine with insertion, deletion, word
// movement and recall of the previous line.

#include <cstdint>

namespace ruvo {

struct Runtime;

// Editing keys as key bytes (extended keys: scan code with bit 7 set).
inline constexpr uint8_t kKeyEnter = 0x0D, kKeyBackspace = 0x08, kKeyDel = 0xD3, kKeyLeft = 0xCB,
                         kKeyRight = 0xCD, kKeyHome = 0xC7, kKeyEnd = 0xCF, kKeyUp = 0xC8,
                         kKeyDown = 0xD0, kKeyCtrlLeft = 0xF3, kKeyCtrlRight = 0xF4;

// Edits a line into InputLine; returns with the line and its CR counted in InputLength.
void edit_line(Runtime& rt);

}  // namespace ruvo
