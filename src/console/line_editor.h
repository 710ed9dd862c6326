#pragma once
// The line editor: builds the player's line in InputLine with insertion, deletion, word
// movement and recall of the previous line.

#include <cstdint>

namespace ruvo {

struct Runtime;

// Editing keys as key bytes (extended keys: scan code with bit 7 set). F3 and Esc are
// kKeyRecall (key_wait.h).
namespace editing_key {
inline constexpr uint8_t kEnter = 0x0D, kBackspace = 0x08, kDel = 0xD3, kLeft = 0xCB, kRight = 0xCD,
                         kHome = 0xC7, kEnd = 0xCF, kUp = 0xC8, kDown = 0xD0, kCtrlLeft = 0xF3,
                         kCtrlRight = 0xF4;
}  // namespace editing_key

// Edits a line into InputLine; returns with the line and its CR counted in InputLength.
void edit_line(Runtime& rt);

}  // namespace ruvo
