#pragma once
// The byte-serial cores shared by the instruction families: add, subtract, compare, the
// logic operations, copy and negate. Their meaning is the byte loop: from the `last` bytes
// towards lower addresses, carry or borrow running between bytes, each source byte read just
// before the destination byte of the same step is written, addresses wrapping at 0xFFFF.
// Widths 1, 2 and 4 take a wide path where it gives the same bytes and flags: neither range
// wraps and the source does not lie inside the destination above its own position (there the
// loop would read bytes it has already written).

#include <cstdint>

#include "cpu/game_image.h"
#include "cpu/lazy_flags.h"
#include "cpu/processor.h"

namespace ruvo {

enum class CoreOp { Add, Subtract, Compare, And, Or, Eor };

// N and Z from a result, plus C: the whole ConditionCodes byte of a flag-setting instruction.
inline uint8_t result_flags(bool negative, bool zero, bool carry = false) {
  return static_cast<uint8_t>((negative ? kFlagN : 0) | (zero ? kFlagZ : 0) | (carry ? kFlagC : 0));
}

// Big-endian value of W bytes starting at `first` (no wrap).
template <int W>
inline uint32_t load_wide(const GameImage& m, uint16_t first) {
  if constexpr (W == 1) {
    return m.bytes[first];
  } else if constexpr (W == 2) {
    uint16_t v;
    std::memcpy(&v, &m.bytes[first], 2);
    return from_big_endian16(v);
  } else {
    uint32_t v;
    std::memcpy(&v, &m.bytes[first], 4);
    return from_big_endian32(v);
  }
}

template <int W>
inline void store_wide(GameImage& m, uint16_t first, uint32_t value) {
  if constexpr (W == 1) {
    m.bytes[first] = static_cast<uint8_t>(value);
  } else if constexpr (W == 2) {
    const uint16_t v = from_big_endian16(static_cast<uint16_t>(value));
    std::memcpy(&m.bytes[first], &v, 2);
  } else {
    const uint32_t v = from_big_endian32(value);
    std::memcpy(&m.bytes[first], &v, 4);
  }
}

// The wide path applies: W bytes ending at `last` do not wrap.
template <int W>
inline bool fits(uint16_t last) {
  return last >= W - 1;
}

// And the source bytes are all read before the loop would overwrite them.
template <int W>
inline bool wide_path(uint16_t d, uint16_t s) {
  return fits<W>(d) && fits<W>(s) && (s <= d || s - d >= W);
}

template <CoreOp op>
inline uint8_t combine_byte(unsigned x, unsigned y, unsigned& carry) {
  unsigned r;
  switch (op) {
    case CoreOp::Add:
      r = x + y + carry;
      carry = r >> 8;
      break;
    case CoreOp::Subtract:
    case CoreOp::Compare:
      r = x - y - carry;
      carry = (r >> 8) & 1;
      break;
    case CoreOp::And:
      r = x & y;
      break;
    case CoreOp::Or:
      r = x | y;
      break;
    case CoreOp::Eor:
      r = x ^ y;
      break;
  }
  return static_cast<uint8_t>(r);
}

// The byte loop itself; source_byte(i) gives the source byte of step i when called.
template <CoreOp op, class SourceByte>
inline LazyFlags core_bytes(GameImage& m, uint16_t d, int w, SourceByte source_byte) {
  unsigned carry = 0;
  uint8_t any = 0, r = 0;
  for (int i = 0; i < w; ++i) {
    const uint16_t a = static_cast<uint16_t>(d - i);
    r = combine_byte<op>(m.bytes[a], source_byte(i), carry);
    if constexpr (op != CoreOp::Compare) m.bytes[a] = r;
    any |= r;
  }
  return LazyFlags::of_bits(r & 0x80, any == 0, carry != 0);
}

// x op y at W bytes (x and y within W bytes): the result, which the operation stores unless it
// compares, and the flags.
struct Combined {
  uint32_t result;
  LazyFlags flags;
};

template <CoreOp op, int W>
[[gnu::always_inline]] inline Combined combine_wide(uint64_t x, uint64_t y) {
  constexpr uint64_t kMask = W == 4 ? 0xFFFFFFFFull : (1ull << (8 * W)) - 1;
  uint64_t r;
  bool carry = false;
  switch (op) {
    case CoreOp::Add:
      r = x + y;
      carry = r > kMask;
      break;
    case CoreOp::Subtract:
    case CoreOp::Compare:
      r = x - y;
      carry = y > x;
      break;
    case CoreOp::And:
      r = x & y;
      break;
    case CoreOp::Or:
      r = x | y;
      break;
    case CoreOp::Eor:
      r = x ^ y;
      break;
  }
  r &= kMask;
  return {static_cast<uint32_t>(r), LazyFlags::of_result<W>(r, carry)};
}

template <CoreOp op, int W>
inline LazyFlags core_wide(GameImage& m, uint16_t d, uint32_t y) {
  const uint16_t first = static_cast<uint16_t>(d - (W - 1));
  const Combined c = combine_wide<op, W>(load_wide<W>(m, first), y);
  if constexpr (op != CoreOp::Compare) store_wide<W>(m, first, c.result);
  return c.flags;
}

// destination (ending at d) op= source (ending at s), over w bytes; returns the flags.
template <CoreOp op>
[[gnu::always_inline]] inline LazyFlags core(GameImage& m, uint16_t d, uint16_t s, int w) {
  switch (w) {
    case 1:
      return core_wide<op, 1>(m, d, m.bytes[s]);
    case 2:
      if (wide_path<2>(d, s)) return core_wide<op, 2>(m, d, load_wide<2>(m, s - 1));
      break;
    case 4:
      if (wide_path<4>(d, s)) return core_wide<op, 4>(m, d, load_wide<4>(m, s - 3));
      break;
  }
  return core_bytes<op>(m, d, w, [&](int i) { return m.bytes[static_cast<uint16_t>(s - i)]; });
}

// Both operands are registers (distinct or the same): at widths 1, 2 and 4 neither wraps and
// neither lies inside the other, so the wide path always applies.
template <CoreOp op>
[[gnu::always_inline]] inline LazyFlags core_registers(GameImage& m, uint16_t d, uint16_t s,
                                                       int w) {
  switch (w) {
    case 1:
      return core_wide<op, 1>(m, d, m.bytes[s]);
    case 2:
      return core_wide<op, 2>(m, d, load_wide<2>(m, s - 1));
    case 4:
      return core_wide<op, 4>(m, d, load_wide<4>(m, s - 3));
  }
  return core_bytes<op>(m, d, w, [&](int i) { return m.bytes[static_cast<uint16_t>(s - i)]; });
}

// destination op= a source that is not in the image (a quick value, a temporary).
template <CoreOp op>
[[gnu::always_inline]] inline LazyFlags core_value(GameImage& m, uint16_t d, uint32_t value,
                                                   int w) {
  switch (w) {
    case 1:
      return core_wide<op, 1>(m, d, value & 0xFF);
    case 2:
      if (fits<2>(d)) return core_wide<op, 2>(m, d, value & 0xFFFF);
      break;
    case 4:
      if (fits<4>(d)) return core_wide<op, 4>(m, d, value);
      break;
  }
  return core_bytes<op>(m, d, w,
                        [&](int i) { return static_cast<uint8_t>(i < 4 ? value >> (8 * i) : 0); });
}

// copy_core between two registers, widths 1, 2 and 4 (the reasoning of core_registers).
template <int W>
[[gnu::always_inline]] inline LazyFlags copy_registers(GameImage& m, uint16_t d, uint16_t s) {
  const uint32_t r = load_wide<W>(m, s - (W - 1));
  store_wide<W>(m, d - (W - 1), r);
  return LazyFlags::of_result<W>(r);
}

// Copies w bytes, least significant first; returns MOVE's flags (Z alone, else N alone).
[[gnu::always_inline]] inline LazyFlags copy_core(GameImage& m, uint16_t d, uint16_t s, int w) {
  uint32_t r;
  switch (w) {
    case 1:
      r = m.bytes[d] = m.bytes[s];
      return LazyFlags::of_result<1>(r);
    case 2:
      if (wide_path<2>(d, s)) {
        r = load_wide<2>(m, s - 1);
        store_wide<2>(m, d - 1, r);
        return LazyFlags::of_result<2>(r);
      }
      break;
    case 4:
      if (wide_path<4>(d, s)) {
        r = load_wide<4>(m, s - 3);
        store_wide<4>(m, d - 3, r);
        return LazyFlags::of_result<4>(r);
      }
      break;
  }
  uint8_t any = 0, b = 0;
  for (int i = 0; i < w; ++i) {
    b = m.bytes[static_cast<uint16_t>(d - i)] = m.bytes[static_cast<uint16_t>(s - i)];
    any |= b;
  }
  return LazyFlags::of_bits(b & 0x80, any == 0);
}

}  // namespace ruvo
