#pragma once
// The line editor: builds the player's line in InputLine with insertion, deletion, word
// movement and recall of the previous line.

#include <cstdint>

namespace ruvo {

struct Console;

// Edits a line into InputLine; returns with the line and its CR counted in InputLength.
void edit_line(Console& rt);

}  // namespace ruvo
