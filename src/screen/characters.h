#pragma once
// The control characters the console writes and the editor reads.

#include <cstdint>

namespace ruvo {

inline constexpr uint8_t kBackspace = 0x08;
inline constexpr uint8_t kTab = 0x09;
inline constexpr uint8_t kLineFeed = 0x0A;
inline constexpr uint8_t kCarriageReturn = 0x0D;
inline constexpr uint8_t kEscape = 0x1B;

}  // namespace ruvo
