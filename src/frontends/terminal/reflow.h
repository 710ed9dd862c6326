#pragma once
// The game's text for a terminal narrower than the game's 80 columns: its lines are gathered
// into paragraphs and wrapped again at word boundaries. A line end the game made where the
// next word would still have fitted (the end of a paragraph, a list's items, a short line of
// its own) is kept, as are blank lines and lines that begin with blanks; the others become
// blanks between words.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// The game's own line width.
inline constexpr std::size_t kGameColumns = 80;

// `text` in lines of at most `width` characters, broken at blanks (a word longer than the
// width is cut); leading blanks of the first line kept.
std::vector<std::string> wrap_words(std::string_view text, std::size_t width);

class Reflow {
 public:
  // The lines of earlier paragraphs that `line` shows to be complete, wrapped to `width`.
  std::vector<std::string> add(const std::string& line, std::size_t width);
  // The paragraph gathered so far, wrapped to `width`; nothing is held after it.
  std::vector<std::string> flush(std::size_t width);

 private:
  std::string paragraph_;
  std::size_t last_line_length_ = 0;
};

}  // namespace ruvo
