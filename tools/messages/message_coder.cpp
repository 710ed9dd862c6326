// RUVO2 and RUVO3. Messages are laid out in number order, each from a byte boundary, their bits
// from the least significant up. Numbers that are not defined share an empty message. When a
// message would begin beyond the first 64 KB, its number becomes the split and the messages
// from it on are addressed from byte 65,536.
#include <array>

#include "message_builder.h"
#include "prefix_code.h"
#include "source_text.h"

namespace ruvo::tools {

namespace {

constexpr uint32_t kSecondPart = 65536;
constexpr uint16_t kSplitOffset = 0x100;
constexpr uint16_t kNoSplit = kMessageCount;  // no message number reaches it

class StreamWriter {
 public:
  explicit StreamWriter(const PrefixCode& code) : code_(code) {}

  uint32_t position() const { return static_cast<uint32_t>(bytes_.size()); }

  // Writes one message from a byte boundary: its characters, then the end character 0.
  void write(std::string_view text) {
    bit_ = 8;
    for (const char c : text) put(static_cast<uint8_t>(c));
    put(0);
  }

  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  void put(uint8_t character) {
    for (const bool one : code_.codes[character]) {
      if (bit_ == 8) {
        bytes_.push_back(0);
        bit_ = 0;
      }
      if (one) bytes_.back() |= static_cast<uint8_t>(1 << bit_);
      ++bit_;
    }
  }

  const PrefixCode& code_;
  std::vector<uint8_t> bytes_;
  int bit_ = 8;
};

}  // namespace

BuiltMessages code_messages(const std::map<uint16_t, SourceMessage>& messages,
                            std::string_view file_name) {
  std::array<uint32_t, 128> counts{};
  counts[0] = 3;  // the end character of the empty messages
  for (const auto& [number, message] : messages) {
    for (const char c : message.text) ++counts[static_cast<uint8_t>(c)];
    ++counts[0];
  }
  const PrefixCode code = build_prefix_code(counts);

  BuiltMessages out;
  out.table.assign(kMessageTableBytes, 0);
  for (std::size_t k = 0; k < code.nodes.size(); ++k) {
    out.table[k] = code.nodes[k].zero;
    out.table[0x80 + k] = code.nodes[k].one;
  }

  StreamWriter stream(code);
  std::array<uint32_t, kMessageCount> start{};  // stream byte where each message begins
  const auto message_zero = messages.find(0);
  stream.write(message_zero == messages.end() ? std::string_view{} : message_zero->second.text);
  uint32_t empty = 0;
  if (message_zero != messages.end()) {
    empty = stream.position();
    stream.write({});
  }
  uint16_t split = kNoSplit;
  uint32_t empty_after_split = 0;
  for (uint16_t n = 1; n < kMessageCount; ++n) {
    const auto found = messages.find(n);
    if (found != messages.end()) {
      if (split == kNoSplit && stream.position() >= kSecondPart) {
        split = n;
        empty_after_split = stream.position();
        stream.write({});
      }
      start[n] = stream.position();
      stream.write(found->second.text);
    } else {
      start[n] = split == kNoSplit ? empty : empty_after_split;
    }
  }
  if (stream.position() > kMaxStreamBytes) {
    const int line = messages.empty() ? 1 : messages.rbegin()->second.line;
    throw SourceError(file_name, line,
                      "the message stream takes " + std::to_string(stream.position()) +
                          " bytes; at most 78000 fit");
  }

  out.table[kSplitOffset] = static_cast<uint8_t>(split >> 8);
  out.table[kSplitOffset + 1] = static_cast<uint8_t>(split);
  for (uint16_t n = 1; n < kMessageCount; ++n) {
    const uint32_t offset = n >= split ? start[n] - kSecondPart : start[n];
    out.table[kSplitOffset + 2 * n] = static_cast<uint8_t>(offset >> 8);
    out.table[kSplitOffset + 2 * n + 1] = static_cast<uint8_t>(offset);
  }
  out.stream = std::move(stream.bytes());

  out.include = "| Message numbers, written by ruvo-msg.\n";
  for (const auto& [number, message] : messages) {
    if (!message.name.empty()) out.include += equ_line("MSG_" + message.name, number);
  }
  out.include += equ_line("MSG_COUNT", messages.empty() ? 0 : messages.rbegin()->first + 1);
  return out;
}

}  // namespace ruvo::tools
