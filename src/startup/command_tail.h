#pragma once
// The first thing start-up does: the two picture paths and the mouse option from the DOS
// command tail.

#include <array>
#include <string_view>

#include "services/services_state.h"

namespace ruvo {

struct CommandTail {
  std::array<char, kPicturePathSize> PicturePath1{};
  std::array<char, kPicturePathSize> PicturePath2{};
  bool MouseEnabled = false;
};

// Scans the command tail (the text after the program name; its first character is taken to
// be the separating blank) into PicturePath1, PicturePath2 and MouseEnabled. The tail ends
// at its first CR, or at its end if it has none: missing words are stored empty. A word too
// long for its 45-byte field is cut to 44 characters; the scan still continues after the
// whole word.
CommandTail parse_command_tail(std::string_view tail);

}  // namespace ruvo
