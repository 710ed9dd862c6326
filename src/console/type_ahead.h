#pragma once
// The type-ahead buffer: raw DOS key bytes taken while the system was busy (an extended key
// is a 0 byte followed by its scan code).

#include <cstdint>
#include <optional>

namespace ruvo {

struct ConsoleState;

bool type_ahead_empty(const ConsoleState& c);
// Takes the next raw byte, if the buffer holds one.
std::optional<uint8_t> take_type_ahead_byte(ConsoleState& c);

}  // namespace ruvo
