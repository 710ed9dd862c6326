/*
 * Splits a byte stream into lines at CR LF; the running count of completed lines numbers them,
 * which ties row notes to their line and dates out old ones.
 */
#include "machine/transcript.h"

#include <algorithm>

namespace ruvo {

void Transcript::write(std::span<const uint8_t> bytes) {
  for (const uint8_t byte : bytes) {
    // The CR may come from an earlier write; an LF without one stays in the text.
    if (byte == '\n' && !partial_.empty() && partial_.back() == '\r') {
      partial_.pop_back();
      lines_.push_back(std::move(partial_));
      // A moved-from string has unspecified contents.
      partial_.clear();
      ++completed_;
      if (lines_.size() > kMaxLines) {
        lines_.pop_front();
        const uint64_t oldest = completed_ - lines_.size();
        std::erase_if(row_starts_, [oldest](const auto& start) { return start.first < oldest; });
      }
    } else {
      partial_.push_back(static_cast<char>(byte));
    }
  }
}

void Transcript::mark_row_start() {
  // The unfinished line already has its final number, so the note holds after it ends.
  row_starts_.emplace_back(completed_, partial_.size());
}

std::vector<std::size_t> Transcript::row_starts(uint64_t number) const {
  std::vector<std::size_t> offsets;
  for (const auto& [line, offset] : row_starts_)
    if (line == number) offsets.push_back(offset);
  return offsets;
}

void Transcript::restore(std::deque<std::string> lines, std::string partial, uint64_t completed) {
  while (lines.size() > kMaxLines) lines.pop_front();
  lines_ = std::move(lines);
  partial_ = std::move(partial);
  completed_ = completed;
  row_starts_.clear();
}

}  // namespace ruvo
