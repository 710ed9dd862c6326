#pragma once
// Making handlers specialized on the addressing-mode class of their operands (and DBcc on its
// condition): the group handler's own code with the class fixed at compile time, so that
// decoding the operand takes no switch. The instances are listed in handlers.h; the table of
// instruction forms points each opcode at the instance for its classes.

#include <array>
#include <cstdint>
#include <utility>

#include "cpu/handler.h"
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

}  // namespace ruvo
