/*
 * Cuts a byte stream into lines at CR LF; the unfinished line is held between calls, so a pair
 * split across two writes still ends its line.
 */
#include "machine/transcript.h"

namespace ruvo {

void Transcript::write(std::span<const uint8_t> bytes) {
  for (const uint8_t byte : bytes) {
    // An LF without a CR just before it stays in the line as text.
    if (byte == '\n' && !partial_.empty() && partial_.back() == '\r') {
      partial_.pop_back();
      lines_.push_back(std::move(partial_));
      partial_.clear();
      ++completed_;
      if (lines_.size() > kMaxLines) lines_.pop_front();
    } else {
      partial_.push_back(static_cast<char>(byte));
    }
  }
}

void Transcript::restore(std::deque<std::string> lines, std::string partial, uint64_t completed) {
  while (lines.size() > kMaxLines) lines.pop_front();
  lines_ = std::move(lines);
  partial_ = std::move(partial);
  completed_ = completed;
}

}  // namespace ruvo
