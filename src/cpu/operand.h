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
  const uint16_t high = (m.bytes[4 * k + 2] & 0x80) ? 0xFFFF : 0;
  m.write16(GameImage::reg_address(k), high);
}

// Reads the extension word at PC and consumes it.
inline uint16_t fetch_word(Processor& cpu) {
  const uint16_t word = cpu.image.read16(cpu.pc);
  cpu.pc = wrap16(cpu.pc + 2);
  return word;
}

// Index extension word: register number in bits 15-12, d8 in bits 7-0; only the low word of
// the index register enters the 16-bit sum (no size, no scale).
inline uint16_t indexed_offset(Processor& cpu) {
  const uint16_t ext = fetch_word(cpu);
  return wrap16(cpu.image.reg_w(ext >> 12) + static_cast<int8_t>(ext & 0xFF));
}

// Decodes the 6-bit effective-address field with the width in cpu.size, consuming extension
// words and applying (An)+ / -(An); sets cpu.current and returns its `last`.
inline uint16_t decode_operand(Processor& cpu, unsigned ea) {
  const int n = ea & 7;
  const int w = cpu.size;
  OperandRef& ref = cpu.current;
  switch (ea >> 3) {
    case 0:  // Dn
      ref.last = register_last(n);
      break;
    case 1:  // An
      ref.last = register_last(8 + n);
      break;
    case 2: {  // (An)
      const uint32_t a = cpu.image.reg(8 + n);
      ref.high = static_cast<uint16_t>(a >> 16);
      ref.last = wrap16(a + w - 1);
      break;
    }
    case 3: {  // (An)+, A7 stays even for bytes
      const uint32_t a = cpu.image.reg(8 + n);
      ref.high = static_cast<uint16_t>(a >> 16);
      ref.last = wrap16(a + w - 1);
      cpu.image.set_reg(8 + n, a + ((n == 7 && w == 1) ? 2 : w));
      break;
    }
    case 4: {  // -(An)
      const uint32_t a = cpu.image.reg(8 + n) - ((n == 7 && w == 1) ? 2 : w);
      cpu.image.set_reg(8 + n, a);
      ref.high = static_cast<uint16_t>(a >> 16);
      ref.last = wrap16(a + w - 1);
      break;
    }
    case 5: {  // d16(An)
      const int16_t d16 = static_cast<int16_t>(fetch_word(cpu));
      ref.high = 0;
      ref.last = wrap16(cpu.image.reg_w(8 + n) + d16 + w - 1);
      break;
    }
    case 6: {  // d8(An,X)
      const uint16_t base = cpu.image.reg_w(8 + n);
      ref.high = 0;
      ref.last = wrap16(base + indexed_offset(cpu) + w - 1);
      break;
    }
    default:
      switch (n) {
        case 0:  // abs.W
          ref.high = 0;
          ref.last = wrap16(fetch_word(cpu) + w - 1);
          break;
        case 1:  // abs.L: the high word is read and ignored
          cpu.pc = wrap16(cpu.pc + 2);
          ref.high = 0;
          ref.last = wrap16(fetch_word(cpu) + w - 1);
          break;
        case 2: {  // d16(PC), based at the extension word
          const uint16_t p = cpu.pc;
          ref.high = 0;
          ref.last = wrap16(p + static_cast<int16_t>(fetch_word(cpu)) + w - 1);
          break;
        }
        case 3: {  // d8(PC,X)
          const uint16_t p = cpu.pc;
          ref.high = 0;
          ref.last = wrap16(p + indexed_offset(cpu) + w - 1);
          break;
        }
        case 4: {  // #immediate, in the instruction stream: one word, or two for 4 and 6 bytes
          const uint16_t p = cpu.pc;
          if (w <= 2) {
            ref.last = wrap16(p + 1);
            cpu.pc = wrap16(p + 2);
          } else {
            ref.last = wrap16(p + w - 1);
            cpu.pc = wrap16(p + 4);
          }
          break;
        }
        default:
          cpu.host->abort(kDubiousMoth);
      }
  }
  return ref.last;
}

// A two-operand instruction keeps its source reference while it decodes the destination.
// (Field by field: a whole-struct copy right after the decoder's 16-bit stores would stall.)
inline void save_source(Processor& cpu) {
  cpu.saved_source.last = cpu.current.last;
  cpu.saved_source.high = cpu.current.high;
}

// Decodes with the given width in force.
inline uint16_t decode_operand(Processor& cpu, unsigned ea, int width) {
  cpu.size = width;
  return decode_operand(cpu, ea);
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

// RTS and its compact form: PC := the low word of the popped long.
inline void return_from_subroutine(Processor& cpu) {
  cpu.pc = static_cast<uint16_t>(pop_long(cpu));
}

}  // namespace ruvo
