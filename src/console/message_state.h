#pragma once
// State of the message decoder: the MessageTable (RUVO2), the MessageStream (RUVO3), the split
// and the resume point. The loader fills the first three; the decoder keeps the other two.

#include <array>
#include <cstdint>
#include <optional>

namespace ruvo {

inline constexpr uint32_t kMessageTableSize = 3856;
inline constexpr uint32_t kMessageStreamSize = 78000;

// A position in the MessageStream: a byte and a bit within it (0 = least significant).
struct StreamPosition {
  uint32_t byte = 0;
  uint8_t bit = 0;

  template <class Fields>
  void describe(Fields& f) {
    f.saved("byte", byte);
    f.saved("bit", bit);
  }
};

struct MessageState {
  std::array<uint8_t, kMessageTableSize> MessageTable{};
  std::array<uint8_t, kMessageStreamSize> MessageStream{};
  // Messages numbered from MessageSplit on begin 65,536 bytes further than their offsets say.
  uint16_t MessageSplit = 0;
  // Where the last paused message continues; empty until a message has paused.
  std::optional<StreamPosition> ResumePoint;
  uint8_t PreviousMessageChar = '-';

  template <class Fields>
  void describe(Fields& f) {
    f.not_saved(MessageTable, "loaded at start-up from the game's files (its identity)");
    f.not_saved(MessageStream, "loaded at start-up from the game's files (its identity)");
    f.saved("MessageSplit", MessageSplit);
    f.saved("ResumePoint", ResumePoint);
    f.saved("PreviousMessageChar", PreviousMessageChar);
    // A pause is found within the stream, at a bit of a byte.
    f.check("resumes outside the stream", [&] {
      return !ResumePoint || (ResumePoint->byte <= kMessageStreamSize && ResumePoint->bit < 8);
    });
  }
};

}  // namespace ruvo
