#pragma once
// The main window's text as the printer echo would print it, whatever the game's printer
// switch: every drawn character but CR, CR LF at each scroll, the typed line with its CR; not
// the status line, the prompts, the editor or the picture messages. The system writes it; the
// front ends read it (a terminal prints it, a window scrolls back through it). The game cannot
// see it.
//
// Beside the text it notes where the window began a new row without scrolling (above its
// bottom row, as at start-up): there the printout goes on in the same line, while a reader of
// lines (the terminal, the page's log) shows the rows apart. The notes are not printed and not
// kept in snapshots; a restored transcript has none.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ruvo {

class Transcript {
 public:
  static constexpr std::size_t kMaxLines = 10000;

  void write(std::span<const uint8_t> bytes);

  // The completed lines (each ended by CR LF, which is not kept), oldest first: the last
  // kMaxLines of them.
  const std::deque<std::string>& lines() const { return lines_; }
  // The window's next character goes on a new row that it began without a scroll.
  void mark_row_start();
  // Where rows began in line `number` (counted as lines_completed() counts them; the line
  // being written is number lines_completed()): offsets into its text, ascending.
  std::vector<std::size_t> row_starts(uint64_t number) const;
  // The line written so far, not yet ended.
  const std::string& partial() const { return partial_; }
  // Lines completed since the start, including those no longer kept: a reader that remembers
  // this finds the lines that are new to it.
  uint64_t lines_completed() const { return completed_; }

  // Puts back a transcript as it stood (a snapshot restored): at most the last kMaxLines of
  // `lines` are kept.
  void restore(std::deque<std::string> lines, std::string partial, uint64_t completed);

 private:
  std::deque<std::string> lines_;
  std::string partial_;
  uint64_t completed_ = 0;
  std::vector<std::pair<uint64_t, std::size_t>> row_starts_;  // line number, offset
};

}  // namespace ruvo
