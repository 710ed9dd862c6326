#pragma once
// LazyFlags: the ConditionCodes in the form that the cores give them and the decoded
// instructions keep them, cheap to set and to test. A flag-setting instruction stores its
// result sign-extended and its carry; N and Z are read from the value only where a condition
// or the whole byte is needed.

#include <cstdint>

#include "cpu/processor.h"

namespace ruvo {

struct LazyFlags {
  // N: negative; Z: its low 32 bits are zero. It holds a result sign-extended from at most 32
  // bits or what of_bits makes, so it is positive only when N and Z are both clear: GT and LE
  // compare it with 0 alone.
  int64_t nz = 1;
  // The ConditionCodes bits other than N and Z: C, and X and V, which only a byte stored whole
  // sets.
  uint8_t others = 0;

  static constexpr int64_t kNegativeZero = static_cast<int64_t>(0xFFFFFFFF00000000ull);

  // A W-byte result (W = 1, 2, 4) and its carry.
  template <int W>
  static LazyFlags of_result(uint64_t r, bool carry = false) {
    if constexpr (W == 1) {
      return {static_cast<int8_t>(r), static_cast<uint8_t>(carry)};
    } else if constexpr (W == 2) {
      return {static_cast<int16_t>(r), static_cast<uint8_t>(carry)};
    } else {
      return {static_cast<int32_t>(r), static_cast<uint8_t>(carry)};
    }
  }
  // N, Z and C found apart (the byte loops).
  static LazyFlags of_bits(bool negative, bool zero, bool carry = false) {
    return {(negative ? kNegativeZero : 0) | (zero ? 0 : 1), static_cast<uint8_t>(carry)};
  }
  static LazyFlags of_condition_codes(uint8_t ccr) {
    // nz by Z and N (bits 2 and 3), as of_bits gives it: a look-up where the host calls often.
    static constexpr int64_t kByZeroNegative[4] = {1, 0, kNegativeZero | 1, kNegativeZero};
    return {kByZeroNegative[(ccr >> 2) & 3], static_cast<uint8_t>(ccr & ~(kFlagN | kFlagZ))};
  }

  bool negative() const { return nz < 0; }
  bool zero() const { return static_cast<uint32_t>(nz) == 0; }
  bool carry() const { return others & kFlagC; }
  uint8_t condition_codes() const {
    return static_cast<uint8_t>((negative() ? kFlagN : 0) | (zero() ? kFlagZ : 0) | others);
  }

  // Condition c (0-15) as test_condition reads it: over C, Z and N, with V taken as 0.
  template <int c>
  bool holds() const {
    if constexpr (c == 0) {  // T
      return true;
    } else if constexpr (c == 1 || c == 8 || c == 9) {  // F; VC and VS never hold
      return false;
    } else if constexpr (c == 2) {  // HI
      return !carry() && !zero();
    } else if constexpr (c == 3) {  // LS
      return carry() || zero();
    } else if constexpr (c == 4) {  // CC
      return !carry();
    } else if constexpr (c == 5) {  // CS
      return carry();
    } else if constexpr (c == 6) {  // NE
      return !zero();
    } else if constexpr (c == 7) {  // EQ
      return zero();
    } else if constexpr (c == 10 || c == 12) {  // PL, GE
      return nz >= 0;
    } else if constexpr (c == 11 || c == 13) {  // MI, LT
      return nz < 0;
    } else if constexpr (c == 14) {  // GT: neither N nor Z
      return nz > 0;
    } else {  // LE
      return nz <= 0;
    }
  }
};

}  // namespace ruvo
