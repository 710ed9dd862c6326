#pragma once
// Text for the player's terminal and for standard error. Game data and file names are not
// trusted: a byte that is not printable ASCII could be an escape sequence that retitles or
// clears the terminal, so only printable ASCII, the blank and the line ends kept by the caller
// leave ruvo as they are.

#include <string>
#include <string_view>

namespace ruvo {

// How a byte that is not printable ASCII is shown.
enum class TextCharset {
  kAscii,  // as '?'
  kUtf8,   // as the character the game's font draws for it (a blank where it draws nothing)
};

// The charset of the terminal, from the locale variables (LC_ALL, LC_CTYPE, LANG), as
// setlocale would choose it.
TextCharset terminal_charset();

// `bytes` with every byte other than printable ASCII, the blank and the bytes of `kept`
// replaced as `charset` says.
std::string printable_text(std::string_view bytes, TextCharset charset,
                           std::string_view kept = "\n");

// Each line of `message` on standard error after "ruvo: ", made printable.
void report_error(std::string_view message);

}  // namespace ruvo
