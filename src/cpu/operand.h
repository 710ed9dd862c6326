#pragma once
// Operand addressing: decode_size, extension words, decode_operand and the stack.
// Inline because every handler decodes its operands on the hot path.

#include <cstdint>

#include "cpu/processor.h"

namespace ruvo {

inline constexpr const char kDubiousMoth[] = "Dubious moth, exec aborted.\r$";

inline uint16_t wrap16(int value) {
  return static_cast<uint16_t>(value);
}

// Mode 7 with register 5, 6 or 7; PC as far as the instruction has consumed it.
[[noreturn]] inline void operand_fault(Processor& cpu, uint16_t pc) {
  cpu.pc = pc;
  cpu.host->abort(kDubiousMoth);
  __builtin_unreachable();  // abort is [[noreturn]]; the compiler does not carry that through a
                            // virtual call
}

// Size field -> OperandSize: 0 byte, 1 word, 2 long; 3 is not refused and gives six bytes.
inline int decode_size(unsigned field) {
  return field == 3 ? 6 : 1 << field;
}

// The last (least significant) byte of register k.
inline uint16_t register_last(int k) {
  return static_cast<uint16_t>(4 * k + 3);
}

// Copies bit 15 of register k into its high word (MOVEA.W, MOVEM.W loads).
inline void sign_extend_low_word(GameImage& m, int k) {
  m.set_reg(k, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(m.reg_w(k)))));
}

// Reads the extension word at pc and consumes it.
inline uint16_t fetch_word(const Processor& cpu, uint16_t& pc) {
  const uint16_t word = cpu.image.read16(pc);
  pc = wrap16(pc + 2);
  return word;
}

// Index extension word: register number in bits 15-12, d8 in bits 7-0; only the low word of
// the index register enters the 16-bit sum (no size, no scale).
inline uint16_t indexed_offset(const Processor& cpu, uint16_t& pc) {
  const uint16_t ext = fetch_word(cpu, pc);
  return wrap16(cpu.image.reg_w(ext >> 12) + static_cast<int8_t>(ext & 0xFF));
}

// The twelve addressing modes as classes: modes 0-6, then mode 7 with registers 0-4, then
// the undefined mode 7 registers 5-7. kAnyEa stands for "found at run time".
enum EaClass : int {
  kEaDn,
  kEaAn,
  kEaIndirect,
  kEaPostincrement,
  kEaPredecrement,
  kEaDisplacement,
  kEaIndexed,
  kEaAbsoluteWord,
  kEaAbsoluteLong,
  kEaPcDisplacement,
  kEaPcIndexed,
  kEaImmediate,
  kEaUndefined,
  kEaClasses,
  kAnyEa = kEaClasses,
};

constexpr int ea_class(unsigned ea) {
  const unsigned mode = (ea >> 3) & 7, reg = ea & 7;
  if (mode < 7) return static_cast<int>(mode);
  return reg <= 4 ? kEaAbsoluteWord + static_cast<int>(reg) : kEaUndefined;
}

// One addressing mode (register field n) at width w: consumes extension words, applies
// (An)+ / -(An) and returns the operand's reference. The reference is a local, not state of
// the Processor, so that the compiler keeps it in a register and drops an unused `high`.
template <int K>
inline OperandRef decode_as(Processor& cpu, uint16_t& pc, unsigned n, int w) {
  if constexpr (K == kEaDn) {
    return {register_last(static_cast<int>(n)), 0};
  } else if constexpr (K == kEaAn) {
    return {register_last(8 + static_cast<int>(n)), 0};
  } else if constexpr (K == kEaIndirect) {
    const uint32_t a = cpu.image.reg(8 + n);
    return {wrap16(a + w - 1), static_cast<uint16_t>(a >> 16)};
  } else if constexpr (K == kEaPostincrement) {  // A7 stays even for bytes
    const uint32_t a = cpu.image.reg(8 + n);
    cpu.image.set_reg(8 + n, a + ((n == 7 && w == 1) ? 2 : w));
    return {wrap16(a + w - 1), static_cast<uint16_t>(a >> 16)};
  } else if constexpr (K == kEaPredecrement) {
    const uint32_t a = cpu.image.reg(8 + n) - ((n == 7 && w == 1) ? 2 : w);
    cpu.image.set_reg(8 + n, a);
    return {wrap16(a + w - 1), static_cast<uint16_t>(a >> 16)};
  } else if constexpr (K == kEaDisplacement) {
    const int16_t d16 = static_cast<int16_t>(fetch_word(cpu, pc));
    return {wrap16(cpu.image.reg_w(8 + n) + d16 + w - 1), 0};
  } else if constexpr (K == kEaIndexed) {
    const uint16_t base = cpu.image.reg_w(8 + n);
    return {wrap16(base + indexed_offset(cpu, pc) + w - 1), 0};
  } else if constexpr (K == kEaAbsoluteWord) {
    return {wrap16(fetch_word(cpu, pc) + w - 1), 0};
  } else if constexpr (K == kEaAbsoluteLong) {  // the high word is read and ignored
    pc = wrap16(pc + 2);
    return {wrap16(fetch_word(cpu, pc) + w - 1), 0};
  } else if constexpr (K == kEaPcDisplacement) {  // based at the extension word
    const uint16_t p = pc;
    return {wrap16(p + static_cast<int16_t>(fetch_word(cpu, pc)) + w - 1), 0};
  } else if constexpr (K == kEaPcIndexed) {
    const uint16_t p = pc;
    return {wrap16(p + indexed_offset(cpu, pc) + w - 1), 0};
  } else if constexpr (K == kEaImmediate) {
    // In the instruction stream: one word, or two for 4 and 6 bytes.
    const uint16_t p = pc;
    if (w <= 2) {
      pc = wrap16(p + 2);
      return {wrap16(p + 1), 0};
    }
    pc = wrap16(p + 4);
    return {wrap16(p + w - 1), 0};
  } else {
    operand_fault(cpu, pc);
  }
}

// Decodes the 6-bit effective-address field (the operand-mode table, by class).
inline OperandRef decode_reference(Processor& cpu, uint16_t& pc, unsigned ea, int w) {
  const unsigned n = ea & 7;
  switch (ea_class(ea)) {
    case kEaDn:
      return decode_as<kEaDn>(cpu, pc, n, w);
    case kEaAn:
      return decode_as<kEaAn>(cpu, pc, n, w);
    case kEaIndirect:
      return decode_as<kEaIndirect>(cpu, pc, n, w);
    case kEaPostincrement:
      return decode_as<kEaPostincrement>(cpu, pc, n, w);
    case kEaPredecrement:
      return decode_as<kEaPredecrement>(cpu, pc, n, w);
    case kEaDisplacement:
      return decode_as<kEaDisplacement>(cpu, pc, n, w);
    case kEaIndexed:
      return decode_as<kEaIndexed>(cpu, pc, n, w);
    case kEaAbsoluteWord:
      return decode_as<kEaAbsoluteWord>(cpu, pc, n, w);
    case kEaAbsoluteLong:
      return decode_as<kEaAbsoluteLong>(cpu, pc, n, w);
    case kEaPcDisplacement:
      return decode_as<kEaPcDisplacement>(cpu, pc, n, w);
    case kEaPcIndexed:
      return decode_as<kEaPcIndexed>(cpu, pc, n, w);
    case kEaImmediate:
      return decode_as<kEaImmediate>(cpu, pc, n, w);
    default:
      return decode_as<kEaUndefined>(cpu, pc, n, w);
  }
}

// The `last` of the operand, width w.
inline uint16_t decode_operand(Processor& cpu, uint16_t& pc, unsigned ea, int w) {
  return decode_reference(cpu, pc, ea, w).last;
}

// Decodes with the class fixed at compile time, or found at run time for kAnyEa.
template <int K>
inline OperandRef decode_ref(Processor& cpu, uint16_t& pc, unsigned ea, int w) {
  if constexpr (K == kAnyEa) {
    return decode_reference(cpu, pc, ea, w);
  } else {
    return decode_as<K>(cpu, pc, ea & 7, w);
  }
}

template <int K>
inline uint16_t decode(Processor& cpu, uint16_t& pc, unsigned ea, int w) {
  return decode_ref<K>(cpu, pc, ea, w).last;
}

// A push: A7 lowered by 4 over 32 bits, the long stored at the new A7.
inline void push_long(Processor& cpu, uint32_t value) {
  const uint32_t a7 = cpu.image.reg(kA7) - 4;
  cpu.image.set_reg(kA7, a7);
  cpu.image.write32(static_cast<uint16_t>(a7), value);
}

// A pop: the long at A7, then A7 raised by 4 over 32 bits.
inline uint32_t pop_long(Processor& cpu) {
  const uint32_t a7 = cpu.image.reg(kA7);
  const uint32_t value = cpu.image.read32(static_cast<uint16_t>(a7));
  cpu.image.set_reg(kA7, a7 + 4);
  return value;
}

// A call pushes its return address as a long with a high word of 0.
inline void push_return(Processor& cpu, uint16_t return_address) {
  push_long(cpu, return_address);
}

// RTS and its compact form: the next PC is the low word of the popped long.
inline uint16_t pop_return(Processor& cpu) {
  return static_cast<uint16_t>(pop_long(cpu));
}

// The same for a service that returns from the routine that called it (PC in the Processor).
inline void return_from_subroutine(Processor& cpu) {
  cpu.pc = pop_return(cpu);
}

}  // namespace ruvo
