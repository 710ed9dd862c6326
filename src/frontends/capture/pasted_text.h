#pragma once
// Text from the clipboard as the lines a player could have typed: the game's line editor
// takes printable ASCII, so tabs become blanks and letters and signs beyond ASCII are folded
// to their nearest ASCII form (an accented letter to its letter, typographic quotes to
// straight ones, dashes to '-'); what has no such form is left out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

struct PastedLine {
  std::string text;
  bool entered = false;  // a line end followed it: Enter after the text
};

// The lines of `utf8` (ended by LF, CR LF or CR) that are not blank, each folded and cut to
// `longest` characters. A last line without an end is typed but left for the player to enter.
std::vector<PastedLine> pasted_lines(std::string_view utf8, std::size_t longest);

// `utf8` folded to printable ASCII as above, line ends and all.
std::string folded_to_ascii(std::string_view utf8);

}  // namespace ruvo
