#include "frontends/sdl/sdl_typed_lines.h"

#include <algorithm>

#include "machine/transcript.h"

namespace ruvo {
namespace {

// The line typed after `prompt` in a transcript line, if the line is one.
std::optional<std::string> typed_after(const std::string& prompt, const std::string& line) {
  const std::size_t cr = line.find('\r');
  if (cr == std::string::npos || cr < prompt.size() || line.compare(0, prompt.size(), prompt) != 0)
    return std::nullopt;
  return line.substr(prompt.size(), cr - prompt.size());
}

}  // namespace

void TypedLines::line_wait_begins(const Transcript& transcript) {
  if (prompt_) {
    const auto& lines = transcript.lines();
    const std::size_t added = static_cast<std::size_t>(
        std::min<uint64_t>(transcript.lines_completed() - lines_before_, lines.size()));
    std::optional<std::string> typed;
    for (std::size_t i = lines.size() - added; i < lines.size() && !typed; ++i)
      typed = typed_after(*prompt_, lines[i]);
    if (!typed) typed = typed_after(*prompt_, transcript.partial());
    if (typed && typed->find_first_not_of(' ') != std::string::npos &&
        (lines_.empty() || lines_.back() != *typed)) {
      lines_.push_back(*typed);
      if (lines_.size() > kKept) lines_.pop_front();
    }
  }
  prompt_ = transcript.partial();
  lines_before_ = transcript.lines_completed();
  shown_ = lines_.size();
}

std::optional<std::string> TypedLines::older() {
  if (shown_ == 0) return std::nullopt;
  return lines_[--shown_];
}

std::optional<std::string> TypedLines::newer() {
  if (shown_ >= lines_.size()) return std::nullopt;
  return ++shown_ == lines_.size() ? std::string() : lines_[shown_];
}

}  // namespace ruvo
