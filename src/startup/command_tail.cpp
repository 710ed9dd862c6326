// The command-tail scan of start-up.
#include "startup/command_tail.h"

#include <algorithm>
#include <cstddef>

namespace ruvo {

namespace {

// Words end at a space or a comma, or at the CR that ends the tail.
bool is_delimiter(char c) {
  return c == ' ' || c == ',';
}

// Stores the word starting at `at` and returns the position after its delimiter.
std::size_t scan_word(std::string_view tail, std::size_t at,
                      std::array<char, kPicturePathSize>& field) {
  field.fill(0);
  std::size_t length = 0;
  while (at < tail.size() && !is_delimiter(tail[at])) {
    if (length + 1 < field.size()) field[length++] = tail[at];
    ++at;
  }
  return std::min(at + 1, tail.size());
}

}  // namespace

CommandTail parse_command_tail(std::string_view tail) {
  CommandTail parsed;
  // The tail ends at its CR: nothing after it is examined, not even the option letter.
  tail = tail.substr(0, tail.find('\r'));
  std::size_t at = tail.empty() ? 0 : 1;
  at = scan_word(tail, at, parsed.PicturePath1);
  at = scan_word(tail, at, parsed.PicturePath2);
  // The option letter is the character after the first one of the third word.
  const std::size_t letter = at + 1;
  parsed.MouseEnabled =
      letter < tail.size() && (static_cast<unsigned char>(tail[letter]) & ~0xA0) == 'M';
  return parsed;
}

}  // namespace ruvo
