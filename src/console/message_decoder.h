#pragma once
// The message text decoder: numbered messages from RUVO2 (code tree, offsets) and RUVO3.

#include <cstdint>
#include <functional>

namespace ruvo {

struct Console;

enum class MessageResult : uint8_t { kEnded = 0, kPaused = 1 };

struct MessageState;

// Message `number` (or, with `resume`, the rest of the message that paused) to put_game_char
// with the window and the '@' flag; stops at the end or after a pause mark.
MessageResult decode_message(Console& rt, uint16_t number, bool resume, uint8_t window,
                             uint8_t at_flag);
// The same decoding, each character handed to `emit`.
MessageResult decode_message_into(MessageState& state, uint16_t number, bool resume,
                                  const std::function<void(uint8_t)>& emit);

}  // namespace ruvo
