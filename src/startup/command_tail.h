#pragma once
// Step 1 of start-up: the two picture paths and the mouse option from the DOS command tail.

#include <string_view>

#include "startup/startup_state.h"

namespace ruvo {

// Scans the command tail (the text after the program name; its first character is taken to
// be the separating blank) into PicturePath1, PicturePath2 and MouseEnabled. The tail ends
// at its first CR, or at its end if it has none: missing words are stored empty. A word too
// long for its 45-byte field is cut to 44 characters; the scan still continues after the
// whole word. Returns MouseEnabled.
bool parse_command_tail(StartupState& startup, std::string_view tail);

}  // namespace ruvo
