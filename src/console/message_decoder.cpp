// Messages are prefix-coded 7-bit characters: the MessageTable holds the code tree (entries
// followed on 0 at 0x000, on 1 at 0x080) and the offsets, the MessageStream the bits, read from
// the least significant bit of each byte up.
#include "console/message_decoder.h"

#include <array>

#include "console/console.h"
#include "console/game_text.h"

namespace ruvo {

namespace {

constexpr uint16_t kMessageCount = 1800;
constexpr uint16_t kOneEntries = 0x080;
constexpr uint16_t kOffsets = 0x100;
constexpr uint32_t kSecondPart = 65536;
constexpr uint8_t kLeaf = 0x80;
constexpr uint8_t kEndOfMessage = 0;
constexpr uint8_t kPauseMark = '@';

// Reads the stream bit by bit; past the end of the MessageStream there are no bits.
class BitReader {
 public:
  BitReader(const MessageState& state, StreamPosition start) : state_(state), at_(start) {}

  std::optional<bool> next() {
    if (at_.byte >= kMessageStreamSize) return std::nullopt;
    const bool one = (state_.MessageStream[at_.byte] >> at_.bit) & 1;
    if (++at_.bit == 8) at_ = {at_.byte + 1, 0};
    return one;
  }
  StreamPosition position() const { return at_; }

 private:
  const MessageState& state_;
  StreamPosition at_;
};

// Which nodes can reach a leaf, whatever the bits: a walk that enters a node that cannot reads the
// rest of the stream and finds no character.
std::array<bool, kOneEntries> nodes_reaching_a_leaf(const MessageState& state) {
  std::array<bool, kOneEntries> reaches{};
  for (bool changed = true; changed;) {
    changed = false;
    for (uint16_t node = 0; node < kOneEntries; ++node) {
      if (reaches[node]) continue;
      for (const uint16_t side : {uint16_t{0}, kOneEntries}) {
        const uint8_t entry = state.MessageTable[side + node];
        if (entry & kLeaf || reaches[entry]) reaches[node] = changed = true;
      }
    }
  }
  return reaches;
}

// One character, or nothing when the stream runs out first (a message with no end, a tree
// without leaves, or an offset beyond the stream). A walk longer than the tree has nodes may be
// caught in a part of the tree without leaves; from then on each node is checked, so such a walk
// ends at once instead of reading the whole stream.
std::optional<uint8_t> decode_char(const MessageState& state, BitReader& bits) {
  uint8_t node = 0;
  std::optional<std::array<bool, kOneEntries>> reaches_leaf;
  for (uint32_t steps = 0;; ++steps) {
    if (steps == kOneEntries) reaches_leaf = nodes_reaching_a_leaf(state);
    if (reaches_leaf && !(*reaches_leaf)[node]) return std::nullopt;
    const auto one = bits.next();
    if (!one) return std::nullopt;
    const uint8_t entry = state.MessageTable[(*one ? kOneEntries : 0) + node];
    if (entry & kLeaf) return static_cast<uint8_t>(entry & 0x7F);
    node = entry;
  }
}

StreamPosition message_start(const MessageState& state, uint16_t number) {
  const uint16_t at = kOffsets + 2 * number;
  const uint32_t offset = state.MessageTable[at] << 8 | state.MessageTable[at + 1];
  return {number < state.MessageSplit ? offset : kSecondPart + offset, 0};
}

}  // namespace

MessageResult decode_message_into(MessageState& state, uint16_t number, bool resume,
                                  const std::function<void(uint8_t)>& emit) {
  // A number without an entry, or a resume before any pause: nothing is printed.
  if (resume ? !state.ResumePoint : number >= kMessageCount) return MessageResult::kEnded;
  BitReader bits(state, resume ? *state.ResumePoint : message_start(state, number));
  for (;;) {
    const auto ch = decode_char(state, bits);
    if (!ch || *ch == kEndOfMessage) return MessageResult::kEnded;
    if (*ch == kPauseMark && state.PreviousMessageChar == ' ') {
      state.ResumePoint = bits.position();
      return MessageResult::kPaused;
    }
    state.PreviousMessageChar = *ch;
    emit(*ch);
  }
}

MessageResult decode_message(Console& rt, uint16_t number, bool resume, uint8_t window,
                             uint8_t at_flag) {
  return decode_message_into(rt.messages, number, resume,
                             [&](uint8_t ch) { put_game_char(rt, ch, window, at_flag); });
}

}  // namespace ruvo
