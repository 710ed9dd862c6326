#pragma once
// The shift and rotate operations on a value of 8, 16 or 32 bits, as the register forms, the
// memory form and the decoded instructions run them.

#include <array>
#include <cstdint>

namespace ruvo {

enum class Shift : uint8_t { Asr, Lsl, Lsr, Ror, Rol };

// Register form by type (bits 4-3) and direction (bit 8): ROX runs as RO right, LS left.
inline constexpr std::array<Shift, 8> kRegisterShifts = {
    Shift::Asr, Shift::Lsl,  // AS
    Shift::Lsr, Shift::Lsl,  // LS
    Shift::Ror, Shift::Lsl,  // ROX
    Shift::Ror, Shift::Rol,  // RO
};

struct Shifted {
  uint32_t value;
  bool carry;  // the last bit shifted or rotated out
};

// value has `bits` (8, 16 or 32) bits; count >= 1. Shifts by the width or more move every
// bit out; rotates go by the count modulo the width. The same rule serves the byte and word
// counts of 32-63 that a register count allows.
template <Shift kind, unsigned bits>
[[gnu::always_inline]] inline Shifted shift(uint32_t value, unsigned count) {
  constexpr uint64_t mask = (1ull << bits) - 1;
  const uint64_t v = value;
  const bool sign = (v >> (bits - 1)) & 1;
  switch (kind) {
    case Shift::Asr:
      if (count >= bits) return {sign ? static_cast<uint32_t>(mask) : 0u, sign};
      return {static_cast<uint32_t>(((sign ? v | ~mask : v) >> count) & mask),
              static_cast<bool>((v >> (count - 1)) & 1)};
    case Shift::Lsr:
      if (count > bits) return {0, false};
      return {static_cast<uint32_t>(count == bits ? 0 : v >> count),
              static_cast<bool>((v >> (count - 1)) & 1)};
    case Shift::Lsl:
      if (count > bits) return {0, false};
      return {static_cast<uint32_t>((v << count) & mask),
              static_cast<bool>((v >> (bits - count)) & 1)};
    case Shift::Ror: {
      const unsigned c = count % bits;
      const uint32_t r = static_cast<uint32_t>(c == 0 ? v : ((v >> c) | (v << (bits - c))) & mask);
      return {r, static_cast<bool>((r >> (bits - 1)) & 1)};
    }
    case Shift::Rol: {
      const unsigned c = count % bits;
      const uint32_t r = static_cast<uint32_t>(c == 0 ? v : ((v << c) | (v >> (bits - c))) & mask);
      return {r, static_cast<bool>(r & 1)};
    }
  }
  return {value, false};
}

}  // namespace ruvo
