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

  // A wait for a line begins: the lines entered since the last one are kept (not an empty
  // one, nor one the same as the line before it), and Ctrl+Up starts again from the newest.
  // Lines whose keys were all typed ahead were taken without a wait: they are found after the
  // game's present prompt. A transcript put back to an earlier moment (an undo) holds nothing
  // new.
  void line_wait_begins(const Transcript& transcript);
  // The lines the game has taken, as counted when the last wait for a line began: the
  // editor's CRs in the transcript (a line end there is CR LF).
  uint64_t lines_entered() const { return entered_; }
  // The line before the one shown (nullopt at the oldest), and the one after it (the empty
  // line after the newest; nullopt past it).
  std::optional<std::string> older();
  std::optional<std::string> newer();

 private:
  std::deque<std::string> lines_;
  std::size_t shown_ = 0;  // index of the line shown; lines_.size(): the new line
  void keep(const std::string& line);

  std::optional<std::string> prompt_;  // the line being written when the last wait began
  uint64_t lines_before_ = 0;          // the lines completed then
  uint64_t entered_ = 0;
};

}  // namespace ruvo
