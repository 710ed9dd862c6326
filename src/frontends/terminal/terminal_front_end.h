#pragma once
// The terminal front end: the game as text, for screen readers, ssh and pipes.
//
// The system runs unchanged on the machine; retrace waits pass at once. What the player reads
// is the line stream (capture/line_stream.h), and with colour each picture itself in half
// blocks under its "[picture N]".
// Every byte of the game's text that is not printable ASCII is shown as printable_text says, so
// the game's data can never send the terminal an escape sequence; the pictures' colours are
// the only escapes written.
// What the player types: when the game asks for a line, the prompt is shown and a line read;
// it goes to the game as keys and Enter (the game's editor still keeps 191 characters). Lines
// that start with '/' are the front end's own commands. "<MORE>" is answered at once (the
// terminal keeps its own scrollback); a prompt that waits for a key takes the next line, or in
// a pipe is answered at once too.
// The end of input ends the run with status 3, as a headless script does; the output always
// ends with a line end, and an end by the end of input or a signal says so on a line of its
// own. A game continued from a kept moment shows the text window's rows as they stand.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "frontends/capture/line_stream.h"
#include "frontends/capture/screen_capture.h"
#include "frontends/terminal/half_blocks.h"
#include "frontends/terminal/line_reader.h"
#include "frontends/terminal/reflow.h"
#include "machine/front_end.h"
#include "machine/keyboard.h"
#include "machine/line_history.h"
#include "machine/printable_text.h"

namespace ruvo {

struct TerminalOptions {
  std::FILE* out = stdout;
  // Lines come from a person at a terminal: the prompt is shown by the line editor and the
  // typed line is not printed again. Otherwise (a pipe) each line appears as the game echoes
  // it, after its prompt.
  bool interactive = false;
  // Pictures drawn in half blocks with colour escapes of this depth; none: announced only.
  std::optional<ColorDepth> color;
  // How bytes of the game's text that are not printable ASCII are shown.
  TextCharset charset = TextCharset::kAscii;
};

class TerminalFrontEnd : public FrontEnd {
 public:
  TerminalFrontEnd(TerminalOptions options, ScreenTextReader screen_text,
                   std::unique_ptr<LineReader> input);

  void attach(Machine& machine) override;
  void use_line_history(LineHistory& history) override { history_ = &history; }
  bool ask_to_continue(Machine& machine, const std::string& refusal) override;
  void resumed(Machine& machine) override;
  void next_frame(Machine& machine) override;
  // A game that computes without waiting still ends at a signal (SIGTERM, SIGHUP, Ctrl-C).
  void pump(Machine& machine) override;
  void player_awaited(Machine& machine, const PlayerWait& wait) override;
  void key_taken(Machine& machine) override;
  void picture_changed(Machine& machine, std::optional<uint8_t> number) override;
  void program_ended(Machine& machine) override;

 private:
  void show_new_text(const Machine& machine);
  void show_status(const Machine& machine);
  void announce_picture(const Machine& machine, std::optional<uint8_t> number);
  void read_line_for_game(Machine& machine);
  // The prompt's text shown, then a key for it: after the next line read, or `at_once`.
  void answer_prompt(Machine& machine, bool at_once);
  // A line the player typed that starts with '/'.
  void run_command(Machine& machine, const std::string& line);
  void refill_keyboard(Machine& machine);
  // A line of the game's text (or of a command's answer), made printable.
  void write_line(const std::string& text);
  // A line of ruvo's own making, escapes and all, after any paragraph held.
  void write_raw_line(const std::string& text);
  void put_line(const std::string& text);
  // A line of the game's text: on a terminal narrower than the game's lines, gathered into
  // its paragraph and rewrapped to the terminal's width (frontends/terminal/reflow.h); in a
  // pipe, or on a wide terminal, as the game wrote it.
  void write_game_text(const std::string& text);
  void flush_text();
  std::size_t reflow_width() const;  // 0: no rewrapping
  // The input ended (Ctrl-D, or Ctrl-C in the line editor): the run ends.
  [[noreturn]] void input_ended();

  TerminalOptions options_;
  LineStream lines_;
  Reflow reflow_;
  std::unique_ptr<LineReader> input_;
  LineHistory* history_ = nullptr;
  std::deque<KeyStroke> keys_;  // the typed line, waiting for room in the keyboard buffer
  bool reading_ = false;        // the prompt is shown and a line is being read
  bool restoring_ = false;      // an undo or redo is putting the machine back
  bool input_over_ = false;     // the input ended while a line was read
  std::optional<std::optional<uint8_t>> picture_restored_;  // the picture it put back
};

}  // namespace ruvo
