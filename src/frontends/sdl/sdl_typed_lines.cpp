/*
 * Recovers the lines the player typed from the transcript and steps through them. At each wait for
 * a line, the text written since the previous wait is searched for a prompt followed by a CR, and
 * what stands between them is kept. Each wait also puts the stepping position past the newest
 * line.
 */
#include "frontends/sdl/sdl_typed_lines.h"

#include <algorithm>
#include <vector>

#include "machine/transcript.h"

namespace ruvo {
namespace {

// The line typed after `prompt` in a transcript line, if the line is one.
std::optional<std::string> typed_after(const std::string& prompt, const std::string& line) {
  const std::size_t cr = line.find('\r');
  // With the prompt ">", the line ">look\rDark." gives "look".
  if (cr == std::string::npos || cr < prompt.size() || line.compare(0, prompt.size(), prompt) != 0)
    return std::nullopt;
  return line.substr(prompt.size(), cr - prompt.size());
}

std::size_t carriage_returns(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
}

}  // namespace

void TypedLines::line_wait_begins(const Transcript& transcript) {
  const std::string& prompt = transcript.partial();
  // If the transcript has fewer completed lines than at the last wait, nothing is collected and
  // only the state below is renewed.
  if (transcript.lines_completed() >= lines_before_) {
    // What was written since the last wait: the lines completed since (the first of them
    // begun with the last wait's prompt), then the line being written.
    const std::deque<std::string>& kept = transcript.lines();
    const std::size_t added = static_cast<std::size_t>(
        std::min<uint64_t>(transcript.lines_completed() - lines_before_, kept.size()));
    std::vector<const std::string*> written;
    for (std::size_t i = kept.size() - added; i < kept.size(); ++i) written.push_back(&kept[i]);
    written.push_back(&prompt);
    std::size_t returns = 0;
    for (std::size_t n = 0; n < written.size(); ++n) {
      returns += carriage_returns(*written[n]);
      const bool after_last_prompt = n == 0 && prompt_;
      if (const std::optional<std::string> typed =
              typed_after(after_last_prompt ? *prompt_ : prompt, *written[n]))
        keep(*typed);
    }
    // CRs already in the last prompt were there before this wait, so they are not counted again;
    // the min keeps the unsigned difference from wrapping.
    entered_ += returns - std::min(returns, carriage_returns(prompt_.value_or("")));
  }
  prompt_ = prompt;
  lines_before_ = transcript.lines_completed();
  shown_ = lines_.size();
}

void TypedLines::keep(const std::string& line) {
  // Drops blank lines and immediate repeats only: look, look, north, look is kept as look, north,
  // look.
  if (line.find_first_not_of(' ') == std::string::npos || (!lines_.empty() && lines_.back() == line))
    return;
  lines_.push_back(line);
  if (lines_.size() > kKept) lines_.pop_front();
}

std::optional<std::string> TypedLines::older() {
  if (shown_ == 0) return std::nullopt;
  return lines_[--shown_];
}

std::optional<std::string> TypedLines::newer() {
  if (shown_ >= lines_.size()) return std::nullopt;
  // Stepping past the newest line gives an empty one once, then nullopt.
  return ++shown_ == lines_.size() ? std::string() : lines_[shown_];
}

}  // namespace ruvo
