#pragma once
// test_condition: the 16 conditions over C, Z and N; V and X are never read.

#include <array>
#include <cstdint>

#include "cpu/processor.h"

namespace ruvo {

namespace condition_detail {

// Truth of each condition for the eight combinations of N, Z, C (index N*4 + Z*2 + C).
constexpr uint8_t truth(bool (*holds)(bool n, bool z, bool c)) {
  uint8_t bits = 0;
  for (int i = 0; i < 8; ++i) {
    if (holds(i & 4, i & 2, i & 1)) bits = static_cast<uint8_t>(bits | 1 << i);
  }
  return bits;
}

constexpr std::array<uint8_t, 16> kConditionTruth = {
    truth([](bool, bool, bool) { return true; }),          // T
    truth([](bool, bool, bool) { return false; }),         // F
    truth([](bool, bool z, bool c) { return !c && !z; }),  // HI
    truth([](bool, bool z, bool c) { return c || z; }),    // LS
    truth([](bool, bool, bool c) { return !c; }),          // CC
    truth([](bool, bool, bool c) { return c; }),           // CS
    truth([](bool, bool z, bool) { return !z; }),          // NE
    truth([](bool, bool z, bool) { return z; }),           // EQ
    truth([](bool, bool, bool) { return false; }),         // VC: never
    truth([](bool, bool, bool) { return false; }),         // VS: never
    truth([](bool n, bool, bool) { return !n; }),          // PL
    truth([](bool n, bool, bool) { return n; }),           // MI
    truth([](bool n, bool, bool) { return !n; }),          // GE, with V taken as 0
    truth([](bool n, bool, bool) { return n; }),           // LT
    truth([](bool n, bool z, bool) { return !n && !z; }),  // GT
    truth([](bool n, bool z, bool) { return n || z; }),    // LE
};

}  // namespace condition_detail

inline bool test_condition(unsigned condition, uint8_t ccr) {
  const unsigned index = (ccr & kFlagC) | ((ccr >> 1) & 6);  // N Z C from bits 3, 2, 0
  return (condition_detail::kConditionTruth[condition & 15] >> index) & 1;
}

}  // namespace ruvo
