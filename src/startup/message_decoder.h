#pragma once
// The message text decoder: numbered messages from RUVO2 (code tree, offsets) and RUVO3.

#include <cstdint>

namespace ruvo {

struct Runtime;

enum class MessageResult : uint8_t { kEnded = 0, kPaused = 1 };

MessageResult decode_message(Runtime& rt, uint16_t number, bool resume, uint8_t window,
                             uint8_t at_flag);

}  // namespace ruvo
