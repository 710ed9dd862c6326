// Shifts and rotates: register forms (0xE0-0xEF) and the memory form (0xE0-0xE7, size 3).
#include <algorithm>
#include <array>

#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/operand.h"
#include "cpu/shift_operations.h"
#include "cpu/specialized.h"

namespace ruvo {
namespace {

// Memory form by bits 10-8: ASR, ASL, LSR, LSL, ROXR, ROXL, ROR, ROL.
constexpr std::array<Shift, 8> kMemoryShifts = {
    Shift::Asr, Shift::Lsl, Shift::Lsr, Shift::Lsl, Shift::Ror, Shift::Rol, Shift::Ror, Shift::Rol,
};

// The memory form: one word, shifted once.
Shifted shift_memory_word(unsigned kind_field, uint32_t value) {
  switch (kMemoryShifts[kind_field]) {
    case Shift::Asr:
      return shift<Shift::Asr, 16>(value, 1);
    case Shift::Lsl:
      return shift<Shift::Lsl, 16>(value, 1);
    case Shift::Lsr:
      return shift<Shift::Lsr, 16>(value, 1);
    case Shift::Ror:
      return shift<Shift::Ror, 16>(value, 1);
    default:
      return shift<Shift::Rol, 16>(value, 1);
  }
}

uint8_t shift_flags(const Shifted& s, unsigned bits) {
  return result_flags((s.value >> (bits - 1)) & 1, s.value == 0, s.carry);
}

// T: the type and direction (bits 4-3 and 8) as an index of kRegisterShifts; Z: the size
// field, 0-2 (3 gives long, as 2). The count comes from bits 11-9 (1-8) or, with bit 5 set, from
// that data register.
template <int T, int Z>
uint16_t register_form(Processor& cpu, uint16_t pc) {
  constexpr Shift kind = kRegisterShifts[T];
  constexpr unsigned bits = 8u << Z;
  const uint8_t low = cpu.opcode_low;
  const unsigned upper = (cpu.opcode_high >> 1) & 7;
  unsigned count;
  if (low & 0x20) {
    count = cpu.image.reg_b(static_cast<int>(upper)) & 63;  // read before Dm changes
    if (count == 0) {
      cpu.ccr &= static_cast<uint8_t>(~kFlagC);
      return pc;
    }
  } else {
    count = upper == 0 ? 8 : upper;
  }
  const int m = low & 7;
  GameImage& image = cpu.image;
  if constexpr (Z == 0) {
    const Shifted s = shift<kind, bits>(image.reg_b(m), count);
    image.set_reg_b(m, static_cast<uint8_t>(s.value));
    cpu.ccr = shift_flags(s, bits);
  } else if constexpr (Z == 1) {
    const Shifted s = shift<kind, bits>(image.reg_w(m), count);
    image.set_reg_w(m, static_cast<uint16_t>(s.value));
    cpu.ccr = shift_flags(s, bits);
  } else {
    const Shifted s = shift<kind, bits>(image.reg(m), count);
    image.set_reg(m, s.value);
    cpu.ccr = shift_flags(s, bits);
  }
  return pc;
}

}  // namespace

const std::array<Handler, 8 * 3> kRegisterShiftInstances =
    handlers_by_index<8 * 3>([](auto i) -> Handler {
      return &register_form<decltype(i)::value / 3, decltype(i)::value % 3>;
    });

namespace {

// The register form of the opcode.
uint16_t register_form_of(Processor& cpu, uint16_t pc) {
  const uint8_t low = cpu.opcode_low;
  const unsigned type = ((low >> 3) & 3) * 2 + (cpu.opcode_high & 1);
  return kRegisterShiftInstances[type * 3 + std::min(low >> 6, 2)](cpu, pc);
}

}  // namespace

uint16_t shift_register_or_memory(Processor& cpu, uint16_t pc) {
  if ((cpu.opcode_low >> 6) != 3) return register_form_of(cpu, pc);
  const uint16_t first =
      static_cast<uint16_t>(decode_operand(cpu, pc, cpu.opcode_low & 0x3F, 2) - 1);
  const Shifted s = shift_memory_word(cpu.opcode_high & 7, cpu.image.read16(first));
  cpu.image.write16(first, static_cast<uint16_t>(s.value));
  cpu.ccr = shift_flags(s, 16);
  return pc;
}

uint16_t shift_register(Processor& cpu, uint16_t pc) {
  return register_form_of(cpu, pc);
}

}  // namespace ruvo
