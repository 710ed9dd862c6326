#pragma once
// The lines the player entered, for Ctrl+Up and Ctrl+Down: read from the transcript, where
// each entered line stands after the prompt and ends with the editor's CR. The window brings
// one back by typing keys, as the player would (End, Backspace over the whole line, then the
// line's characters), so the game sees nothing it could not have been typed.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace ruvo {

class Transcript;

class TypedLines {
 public:
  static constexpr std::size_t kKept = 100;

  // A wait for a line begins: the line entered since the last one is kept (not an empty one,
  // nor one the same as the line before it), and Ctrl+Up starts again from the newest.
  void line_wait_begins(const Transcript& transcript);
  // The line before the one shown (nullopt at the oldest), and the one after it (the empty
  // line after the newest; nullopt past it).
  std::optional<std::string> older();
  std::optional<std::string> newer();

 private:
  std::deque<std::string> lines_;
  std::size_t shown_ = 0;  // index of the line shown; lines_.size(): the new line
  std::optional<std::string> prompt_;
  uint64_t lines_before_ = 0;
};

}  // namespace ruvo
