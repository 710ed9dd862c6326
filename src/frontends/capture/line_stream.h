#pragma once
// The game as lines of text, for the front ends that show it as text: the terminal prints
// them, the page reads them out to screen readers and shows them beside the picture. In
// reading order:
//  - the status row as one line ("[ BEACH | Moves 3 | Score 0 ]") whenever it changes, before
//    the text that follows it;
//  - the main window's text from the machine's transcript, each line once, when complete; a
//    line the window showed on several rows without scrolling (the start-up line above the
//    game's first) as one line a row, each row once the window has left it;
//  - "[picture N]" or "[picture closed]" when the picture area changes;
//  - the text of a prompt that waits for a key (the disk prompt, the printer failure).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/capture/screen_capture.h"
#include "machine/transcript.h"

namespace ruvo {

class Machine;

enum class StreamLineKind { kText, kTyped, kStatus, kPicture, kPrompt };

struct StreamLine {
  StreamLineKind kind = StreamLineKind::kText;
  std::string text;
};

// A line as the transcript holds it, for reading: the typed line of an echo (it ends with the
// CR of the editor) without what follows, and no trailing blanks.
std::string readable_line(const std::string& line);

class LineStream {
 public:
  explicit LineStream(ScreenTextReader screen_text);

  // The transcript holds completed lines not yet taken.
  bool has_new_text(const Machine& machine) const;
  // The status line when it changed, then each completed transcript line not yet taken; the
  // player's own lines (an echo, with the editor's CR) are kTyped.
  std::vector<StreamLine> take_new_text(const Machine& machine);
  // The status line when it is not blank and differs from the one taken last.
  std::optional<StreamLine> take_status(const Machine& machine);
  // The machine was put back (undo, redo): its transcript as it stands counts as taken, and
  // its status line is new.
  void start_over(const Machine& machine);
  // The machine was put back at a kept moment (a resume): the status line and the text
  // window's rows as they stand, without blank rows above or below them; the transcript
  // before counts as taken.
  std::vector<StreamLine> take_text_window(const Machine& machine);

  static StreamLine picture_line(std::optional<uint8_t> number);
  // The prompt drawn at the foot of the screen, without its leading blanks; empty when the
  // row is blank.
  StreamLine prompt_line(const Machine& machine) const;
  // What the game wrote on the window's row since its last line end, or since it began a new
  // row without a scroll (a prompt before a line).
  static std::string current_row(const Transcript& transcript);
  // The current row readable (the game's closing words, a prompt); the rows of the line it
  // left before are taken with the new text.
  static std::string unfinished_line(const Transcript& transcript);

 private:
  std::string row(const Machine& machine, int row) const;

  ScreenTextReader screen_text_;
  uint64_t lines_taken_ = 0;
  std::size_t row_taken_ = 0;  // the offset in line lines_taken_ up to which its rows were taken
  std::string status_taken_;
};

}  // namespace ruvo
