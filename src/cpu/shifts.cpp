// Shifts and rotates: register forms (0xE0-0xEF) and the memory form (0xE0-0xE7, size 3).
#include <array>

#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/operand.h"

namespace ruvo {
namespace {

enum class Shift : uint8_t { Asr, Lsl, Lsr, Ror, Rol };

// Register form by type (bits 4-3) and direction (bit 8): ROX runs as RO right, LS left.
constexpr std::array<Shift, 8> kRegisterShifts = {
    Shift::Asr, Shift::Lsl,  // AS
    Shift::Lsr, Shift::Lsl,  // LS
    Shift::Ror, Shift::Lsl,  // ROX
    Shift::Ror, Shift::Rol,  // RO
};

// Memory form by bits 10-8: ASR, ASL, LSR, LSL, ROXR, ROXL, ROR, ROL.
constexpr std::array<Shift, 8> kMemoryShifts = {
    Shift::Asr, Shift::Lsl, Shift::Lsr, Shift::Lsl, Shift::Ror, Shift::Rol, Shift::Ror, Shift::Rol,
};

struct Shifted {
  uint32_t value;
  bool carry;  // the last bit shifted or rotated out
};

// value has `bits` (8, 16 or 32) bits; count >= 1. Shifts by the width or more move every
// bit out; rotates go by the count modulo the width. The same rule serves the byte and word
// counts of 32-63 that a register count allows.
Shifted shift(Shift kind, uint32_t value, unsigned bits, unsigned count) {
  const uint64_t mask = (1ull << bits) - 1;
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

uint8_t shift_flags(const Shifted& s, unsigned bits) {
  return result_flags((s.value >> (bits - 1)) & 1, s.value == 0, s.carry);
}

void register_form(Processor& cpu) {
  const uint8_t low = cpu.opcode_low;
  const unsigned upper = (cpu.opcode_high >> 1) & 7;
  unsigned count;
  if (low & 0x20) {
    count = cpu.image.reg_b(static_cast<int>(upper)) & 63;  // read before Dm changes
    if (count == 0) {
      cpu.ccr &= static_cast<uint8_t>(~kFlagC);
      return;
    }
  } else {
    count = upper == 0 ? 8 : upper;
  }
  const Shift kind = kRegisterShifts[((low >> 3) & 3) * 2 + (cpu.opcode_high & 1)];
  const int m = low & 7;
  GameImage& image = cpu.image;
  Shifted s;
  switch (low >> 6) {
    case 0:
      s = shift(kind, image.reg_b(m), 8, count);
      image.set_reg_b(m, static_cast<uint8_t>(s.value));
      cpu.ccr = shift_flags(s, 8);
      break;
    case 1:
      s = shift(kind, image.reg_w(m), 16, count);
      image.set_reg_w(m, static_cast<uint16_t>(s.value));
      cpu.ccr = shift_flags(s, 16);
      break;
    default:
      s = shift(kind, image.reg(m), 32, count);
      image.set_reg(m, s.value);
      cpu.ccr = shift_flags(s, 32);
      break;
  }
}

}  // namespace

uint16_t shift_register_or_memory(Processor& cpu, uint16_t pc) {
  if ((cpu.opcode_low >> 6) != 3) {
    register_form(cpu);
    return pc;
  }
  const uint16_t first =
      static_cast<uint16_t>(decode_operand(cpu, pc, cpu.opcode_low & 0x3F, 2) - 1);
  const Shifted s = shift(kMemoryShifts[cpu.opcode_high & 7], cpu.image.read16(first), 16, 1);
  cpu.image.write16(first, static_cast<uint16_t>(s.value));
  cpu.ccr = shift_flags(s, 16);
  return pc;
}

uint16_t shift_register(Processor& cpu, uint16_t pc) {
  register_form(cpu);
  return pc;
}

}  // namespace ruvo
