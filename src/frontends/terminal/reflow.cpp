/*
 * Rewraps text that arrives line by line. Reflow::add decides whether a line starts a new
 * paragraph; if so, flush wraps the one held through wrap_words before the line is gathered. Text
 * therefore comes out late, and a last flush is needed for the final paragraph.
 */
#include "frontends/terminal/reflow.h"

#include <utility>

namespace ruvo {
namespace {

std::string_view trimmed_end(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

std::vector<std::string> wrap_words(std::string_view text, std::size_t width) {
  text = trimmed_end(text);
  const std::size_t indent = text.find_first_not_of(' ');
  // A blank text still gives one empty line. Width 0 would leave the cutting loop below no room to
  // advance.
  if (width == 0 || indent == std::string_view::npos) return {std::string(text)};
  std::vector<std::string> lines;
  // At width 40 an indent of 19 is kept and one of 20 dropped.
  std::string line(indent < width / 2 ? indent : 0, ' ');
  bool has_word = false;
  for (text.remove_prefix(indent); !text.empty();) {
    const std::size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (word.empty()) continue;
    if (has_word && line.size() + 1 + word.size() > width) {
      lines.push_back(std::exchange(line, {}));
      has_word = false;
    }
    // At width 10 a word of 25 characters gives two full lines and leaves 5 characters that later
    // words may follow.
    while (!has_word && line.size() + word.size() > width) {  // longer than a whole line
      const std::size_t room = width - line.size();
      lines.push_back(std::exchange(line, {}) + std::string(word.substr(0, room)));
      word.remove_prefix(room);
    }
    if (has_word) line += ' ';
    line += word;
    has_word = true;
  }
  if (has_word) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> Reflow::add(const std::string& line, std::size_t width) {
  const std::string_view text = trimmed_end(line);
  const std::string_view first_word = text.substr(0, text.find(' '));
  // Where the game ended the last line though this one's first word would have fitted, or
  // this one is blank or indented, a new paragraph begins.
  const bool new_paragraph = text.empty() || text.front() == ' ' ||
                             last_line_length_ + 1 + first_word.size() <= kGameColumns;
  std::vector<std::string> done;
  if (new_paragraph) done = flush(width);
  if (text.empty()) {
    done.emplace_back();
    return done;
  }
  if (!paragraph_.empty()) paragraph_ += ' ';
  paragraph_ += text;
  // The length of this line alone, not of the paragraph. After 76 characters a first word of 4
  // makes 81, over 80, so the lines are joined; a word of 3 would have fitted and starts a
  // paragraph.
  last_line_length_ = text.size();
  return done;
}

std::vector<std::string> Reflow::flush(std::size_t width) {
  // Without this, wrap_words would turn an empty paragraph into a blank line.
  if (paragraph_.empty()) return {};
  std::vector<std::string> lines = wrap_words(paragraph_, width);
  paragraph_.clear();
  last_line_length_ = 0;
  return lines;
}

}  // namespace ruvo
