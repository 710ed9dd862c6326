#include "frontends/capture/line_stream.h"

#include <algorithm>

#include "frontends/capture/status_line.h"
#include "machine/machine.h"

namespace ruvo {
namespace {

constexpr int kStatusRow = 0, kPromptRow = 24;

// The rows the window showed `text` on from offset `from` to `to`, readable, added to `lines`:
// it is split where a row began without a scroll (`starts`: the start-up line stands above
// the game's first), and the blank rows split off (rows that line ends only passed over) are
// left out. The player's own line (an echo, with the editor's CR) is kTyped.
void add_rows(std::vector<StreamLine>& lines, const std::string& text,
              const std::vector<std::size_t>& starts, std::size_t from, std::size_t to) {
  std::size_t begin = from;
  for (std::size_t n = 0; n <= starts.size() && begin < to; ++n) {
    const std::size_t end = std::min(n < starts.size() ? starts[n] : to, to);
    if (end <= begin) continue;
    const std::string row = text.substr(begin, end - begin);
    const bool typed = row.find('\r') != std::string::npos;
    std::string readable = readable_line(row);
    if (!readable.empty() || starts.empty())
      lines.push_back(
          {typed ? StreamLineKind::kTyped : StreamLineKind::kText, std::move(readable)});
    begin = end;
  }
  if (from == to && starts.empty()) lines.push_back({StreamLineKind::kText, ""});
}

}  // namespace

std::string readable_line(const std::string& line) {
  std::string text = line.substr(0, line.find('\r'));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

LineStream::LineStream(ScreenTextReader screen_text) : screen_text_(std::move(screen_text)) {}

bool LineStream::has_new_text(const Machine& machine) const {
  const Transcript& transcript = machine.transcript;
  const std::vector<std::size_t> starts = transcript.row_starts(transcript.lines_completed());
  return transcript.lines_completed() != lines_taken_ ||
         (!starts.empty() && starts.back() > row_taken_);
}

std::vector<StreamLine> LineStream::take_new_text(const Machine& machine) {
  std::vector<StreamLine> lines;
  if (std::optional<StreamLine> status = take_status(machine)) lines.push_back(*status);
  const Transcript& transcript = machine.transcript;
  const uint64_t completed = transcript.lines_completed();
  const uint64_t oldest = completed - transcript.lines().size();
  for (uint64_t n = std::max(lines_taken_, oldest); n < completed; ++n) {
    const std::string& line = transcript.lines()[static_cast<std::size_t>(n - oldest)];
    add_rows(lines, line, transcript.row_starts(n), n == lines_taken_ ? row_taken_ : 0,
             line.size());
  }
  // The rows the window has left of the line being written.
  const std::vector<std::size_t> starts = transcript.row_starts(completed);
  const std::size_t from = completed == lines_taken_ ? row_taken_ : 0;
  const std::size_t to = starts.empty() ? 0 : std::max(from, starts.back());
  if (to > from) add_rows(lines, transcript.partial(), starts, from, to);
  lines_taken_ = completed;
  row_taken_ = to;
  return lines;
}

std::optional<StreamLine> LineStream::take_status(const Machine& machine) {
  std::string status = status_line(row(machine, kStatusRow));
  if (status.empty() || status == status_taken_) return std::nullopt;
  status_taken_ = status;
  return StreamLine{StreamLineKind::kStatus, std::move(status)};
}

void LineStream::start_over(const Machine& machine) {
  lines_taken_ = machine.transcript.lines_completed();
  row_taken_ = 0;
  status_taken_.clear();
}

std::vector<StreamLine> LineStream::take_text_window(const Machine& machine) {
  start_over(machine);
  std::vector<StreamLine> lines;
  if (std::optional<StreamLine> status = take_status(machine)) lines.push_back(*status);
  // The rows from the first whole one below the picture area (under the status row) and the
  // menu bar of 21 lines that hangs below it, to the row above the prompt's. Each is a line
  // of the transcript (the window scrolls by whole lines), read from there rather than from
  // the screen, where the pointer may cover a letter.
  constexpr int kMenuBarLines = 21;
  const int first_row =
      (kCellLines + machine.picture_area_lines() + kMenuBarLines + kCellLines - 1) / kCellLines;
  const std::size_t rows = static_cast<std::size_t>(std::max(kPromptRow - first_row, 0));
  const std::deque<std::string>& kept = machine.transcript.lines();
  std::vector<std::string> shown;
  for (std::size_t n = kept.size() - std::min(rows, kept.size()); n < kept.size(); ++n)
    shown.push_back(readable_line(kept[n]));
  while (!shown.empty() && shown.back().empty()) shown.pop_back();
  const auto first =
      std::find_if(shown.begin(), shown.end(), [](const std::string& row) { return !row.empty(); });
  for (auto row = first; row != shown.end(); ++row) lines.push_back({StreamLineKind::kText, *row});
  return lines;
}

StreamLine LineStream::picture_line(std::optional<uint8_t> number) {
  return {StreamLineKind::kPicture,
          number ? "[picture " + std::to_string(*number) + "]" : "[picture closed]"};
}

StreamLine LineStream::prompt_line(const Machine& machine) const {
  std::string prompt = row(machine, kPromptRow);
  prompt.erase(0, prompt.find_first_not_of(' '));
  return {StreamLineKind::kPrompt, prompt};
}

std::string LineStream::current_row(const Transcript& transcript) {
  const std::vector<std::size_t> starts = transcript.row_starts(transcript.lines_completed());
  return transcript.partial().substr(starts.empty() ? 0 : starts.back());
}

std::string LineStream::unfinished_line(const Transcript& transcript) {
  return readable_line(current_row(transcript));
}

std::string LineStream::row(const Machine& machine, int row) const {
  const std::string screen = screen_text_.read(machine.ega);
  std::size_t begin = 0;
  for (int r = 0; r < row && begin != std::string::npos; ++r) {
    begin = screen.find('\n', begin);
    if (begin != std::string::npos) ++begin;
  }
  if (begin == std::string::npos) return {};
  return screen.substr(begin, screen.find('\n', begin) - begin);
}

}  // namespace ruvo
