#include "frontends/terminal/terminal_front_end.h"

#include <signal.h>
#include <string.h>
#include <sys/ioctl.h>

#include <vector>

#include "frontends/capture/stop_request.h"
#include "frontends/terminal/half_blocks.h"
#include "frontends/terminal/reflow.h"
#include "machine/machine.h"
#include "machine/pc_keys.h"
#include "machine/program_exit.h"

namespace ruvo {
namespace {

// The game keeps 191 characters of a line; more would only be refused key by key.
constexpr std::size_t kLongestLine = 191;

constexpr std::string_view kHelp =
    "Lines that start with / are ruvo's own: /undo takes back the last line, /redo puts it "
    "back, /quit ends the game, /help shows this. Every other line goes to the game.";

// The game's prompt as the line editor shows it: what the game wrote before the line (or ">"
// when it wrote nothing), then one blank.
std::string prompt_of(const Transcript& transcript) {
  const std::string written = LineStream::current_row(transcript);
  const std::size_t end = written.find_last_not_of(' ');
  return (end == std::string::npos ? std::string(1, '>') : written.substr(0, end + 1)) + ' ';
}

}  // namespace

// The line editor gives up its line at Ctrl-C as at Ctrl-D: a stop requested by the signal
// ends the run with its own status (130), the end of input with 3.
void TerminalFrontEnd::input_ended() {
  input_over_ = true;
  end_run_if_stop_requested();
  throw ProgramExit{kExitInputEnded, "", false};
}

bool TerminalFrontEnd::ask_to_continue(Machine&, const std::string& refusal) {
  if (!refusal.empty()) {
    write_line("The moment kept for this game cannot be continued: " + refusal +
               ". A new game starts.");
    return false;
  }
  const std::optional<std::string> answer =
      input_->read_line("Continue where you left off? Enter: continue, N: new game ");
  if (!answer) input_ended();
  return !answer->starts_with('n') && !answer->starts_with('N');
}

// What the game wrote of its transcript before is behind it: the reader gets the status and
// the text window's rows as they stand, once.
void TerminalFrontEnd::resumed(Machine& machine) {
  for (const StreamLine& line : lines_.take_text_window(machine)) write_line(line.text);
}

TerminalFrontEnd::TerminalFrontEnd(TerminalOptions options, ScreenTextReader screen_text,
                                   std::unique_ptr<LineReader> input)
    : options_(options), lines_(std::move(screen_text)), input_(std::move(input)) {}

// What the game wrote last, after its last line end (its closing words), is shown too. The
// line editor leaves the cursor after its prompt when the input ends.
void TerminalFrontEnd::program_ended(Machine& machine) {
  if (input_over_ && options_.interactive) write_line("");
  show_new_text(machine);
  flush_text();
  const std::string last = LineStream::unfinished_line(machine.transcript);
  if (!last.empty() && !reading_) write_line(last);
  if (const int signal = stop_signal(); signal != 0) {
    write_line(signal == SIGINT ? "[interrupted]"
                                : std::string("[ended by SIG") + sigabbrev_np(signal) + "]");
  } else if (input_over_) {
    write_line("[end of input]");
  }
}

void TerminalFrontEnd::attach(Machine& machine) {
  // Piped play repeats exactly, as a script does.
  if (!options_.interactive) machine.dos.set_fixed_time(kRepeatableTime);
}

void TerminalFrontEnd::next_frame(Machine& machine) {
  end_run_if_stop_requested();
  if (lines_.has_new_text(machine)) show_new_text(machine);
}

void TerminalFrontEnd::pump(Machine&) {
  end_run_if_stop_requested();
}

void TerminalFrontEnd::player_awaited(Machine& machine, const PlayerWait& wait) {
  end_run_if_stop_requested();
  switch (wait.what) {
    case Awaited::kMore:
    case Awaited::kTitle:
      if (machine.keyboard.empty()) machine.keyboard.push(kKeySpace);
      return;
    case Awaited::kLine:
      if (wait.begins) read_line_for_game(machine);
      refill_keyboard(machine);
      return;
    case Awaited::kMenuChoice:
      // No menu opens without the mouse or F9, which the terminal never sends.
      return;
    case Awaited::kKey:
      // Piped, a prompt (the disk prompt, a printer failure) is answered at once, as "<MORE>"
      // is: the key changes the disk, and no line meant for the game is spent on it.
      if (wait.begins && !options_.interactive) {
        answer_prompt(machine, true);
        refill_keyboard(machine);
        return;
      }
      [[fallthrough]];
    case Awaited::kNothing:
      if (wait.begins || (keys_.empty() && machine.keyboard.empty())) answer_prompt(machine, false);
      refill_keyboard(machine);
      return;
  }
}

void TerminalFrontEnd::key_taken(Machine& machine) {
  refill_keyboard(machine);
}

void TerminalFrontEnd::picture_changed(Machine& machine, std::optional<uint8_t> number) {
  if (restoring_) {
    picture_restored_ = number;
    return;
  }
  show_new_text(machine);
  announce_picture(machine, number);
}

void TerminalFrontEnd::announce_picture(const Machine& machine, std::optional<uint8_t> number) {
  write_line(LineStream::picture_line(number).text);
  if (!number || !options_.color) return;
  std::vector<uint8_t> rgb(std::size_t{kScreenWidth} * kScreenHeight * 3);
  machine.ega.render_rgb(rgb);
  for (const std::string& row :
       half_block_rows(rgb, kCellLines, machine.picture_area_lines(), *options_.color))
    write_raw_line(row);
}

void TerminalFrontEnd::show_status(const Machine& machine) {
  if (const std::optional<StreamLine> status = lines_.take_status(machine))
    write_line(status->text);
}

void TerminalFrontEnd::show_new_text(const Machine& machine) {
  for (const StreamLine& line : lines_.take_new_text(machine)) {
    if (line.kind == StreamLineKind::kText) {
      write_game_text(line.text);
    } else if (line.kind != StreamLineKind::kTyped || !options_.interactive) {
      // The player's own line is on the terminal already when it was typed there.
      write_line(line.text);
    }
  }
}

std::size_t TerminalFrontEnd::reflow_width() const {
  if (!options_.interactive) return 0;
  winsize size{};
  if (ioctl(fileno(options_.out), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 0;
  return size.ws_col < kGameColumns ? size.ws_col : 0;
}

void TerminalFrontEnd::write_game_text(const std::string& text) {
  const std::size_t width = reflow_width();
  if (width == 0) {
    write_line(text);
    return;
  }
  for (const std::string& line : reflow_.add(text, width))
    put_line(printable_text(line, options_.charset, ""));
}

void TerminalFrontEnd::flush_text() {
  const std::size_t width = reflow_width();
  for (const std::string& line : reflow_.flush(width == 0 ? kGameColumns : width))
    put_line(printable_text(line, options_.charset, ""));
}

void TerminalFrontEnd::read_line_for_game(Machine& machine) {
  show_new_text(machine);
  flush_text();
  reading_ = true;
  for (;;) {
    const std::optional<std::string> line =
        input_->read_line(printable_text(prompt_of(machine.transcript), options_.charset, ""));
    if (!line) input_ended();
    if (line->starts_with('/')) {
      run_command(machine, *line);
      continue;
    }
    for (const char c : line->substr(0, kLongestLine))
      if (const std::optional<KeyStroke> key = key_for_char(c)) keys_.push_back(*key);
    keys_.push_back(kKeyEnter);
    reading_ = false;
    return;
  }
}

// A prompt drawn at the foot of the screen waits for any key: its text is shown and the next
// line answers it.
void TerminalFrontEnd::answer_prompt(Machine& machine, bool at_once) {
  show_new_text(machine);
  flush_text();
  const StreamLine prompt = lines_.prompt_line(machine);
  if (!prompt.text.empty()) write_line(prompt.text);
  if (!at_once && !input_->read_line("")) input_ended();
  keys_.push_back(kKeyEnter);
}

void TerminalFrontEnd::run_command(Machine& machine, const std::string& line) {
  if (line == "/undo" || line == "/redo") {
    const bool undo = line == "/undo";
    restoring_ = true;
    picture_restored_.reset();
    const bool done = history_ && (undo ? history_->undo(machine) : history_->redo(machine));
    restoring_ = false;
    if (!done) {
      write_line(undo ? "Nothing to undo." : "Nothing to redo.");
      return;
    }
    // The machine, its transcript with it, is back at the start of that line: what it shows
    // from there on is new to the reader.
    lines_.start_over(machine);
    write_line(undo ? "Undone." : "Redone.");
    show_status(machine);
    if (picture_restored_) announce_picture(machine, *picture_restored_);
  } else if (line == "/help") {
    const std::size_t width = reflow_width();
    for (const std::string& row : wrap_words(kHelp, width == 0 ? kGameColumns : width))
      write_line(row);
  } else if (line == "/quit") {
    throw ProgramExit{kExitQuit, "", false};
  } else {
    write_line("No such command: " + line + " (/help lists them)");
  }
}

void TerminalFrontEnd::refill_keyboard(Machine& machine) {
  while (!keys_.empty() && machine.keyboard.push(keys_.front())) keys_.pop_front();
}

void TerminalFrontEnd::write_line(const std::string& text) {
  write_raw_line(printable_text(text, options_.charset, ""));
}

void TerminalFrontEnd::write_raw_line(const std::string& text) {
  flush_text();  // a paragraph held for rewrapping comes before
  put_line(text);
}

void TerminalFrontEnd::put_line(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), options_.out);
  std::fputc('\n', options_.out);
  std::fflush(options_.out);
}

}  // namespace ruvo
