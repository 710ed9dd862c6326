#pragma once
// Handlers specialized on the addressing-mode class of their operands (and DBcc on its
// condition): the group handler's own code with the class fixed at compile time, so that
// decoding the operand takes no switch.
// The OpcodeTable points each opcode of these groups at the instance for its classes.

#include <array>
#include <cstdint>
#include <utility>

#include "cpu/dispatch_table.h"
#include "cpu/operand.h"

namespace ruvo {

// make(std::integral_constant<int, I>) gives the handler for index I, for I = 0 .. N - 1.
template <std::size_t N, class Make>
constexpr std::array<Handler, N> handlers_by_index(Make make) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Handler, N>{make(std::integral_constant<int, static_cast<int>(I)>{})...};
  }
  (std::make_index_sequence<N>{});
}

// Z: a size field (bits 7-6) fixed at compile time, or kAnySize for "found at run time".
inline constexpr int kAnySize = 4;

template <int Z>
inline unsigned size_field(const Processor& cpu) {
  if constexpr (Z == kAnySize) {
    return cpu.opcode_low >> 6;
  } else {
    return Z;
  }
}

// The instance for an opcode of each family, or nullptr where its group handler serves.
Handler specialized_immediate(uint16_t opcode);    // 0x00-0x0C, even
Handler specialized_move(uint16_t opcode);         // 0x10-0x3F
Handler specialized_lea(uint16_t opcode);          // 0x40 and odd 0x41-0x4F
Handler specialized_arithmetic(uint16_t opcode);   // 0x50-0x5F, 0x80-0x9F, 0xB0-0xDF
Handler specialized_compact_tst(uint16_t opcode);  // 0xA6, 0xA7
Handler specialized_branch(uint16_t opcode);       // 0x60-0x6F: BRA and BSR
Handler specialized_dbcc(uint16_t opcode);         // 0x50-0x5F with size 3 and mode 1
Handler specialized_shift(uint16_t opcode);        // 0xE0-0xEF, register forms

}  // namespace ruvo
