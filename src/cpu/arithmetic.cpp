// ADDQ, SUBQ (0x50-0x5F), OR (0x80), SUB, SUBA (0x90), CMP, CMPA, EOR (0xB0), AND, EXG (0xC0),
// ADD, ADDA (0xD0).
#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/operand.h"

namespace ruvo {
namespace {

inline unsigned size_field(const Processor& cpu) {
  return cpu.opcode_low >> 6;
}
inline unsigned ea_field(const Processor& cpu) {
  return cpu.opcode_low & 0x3F;
}
inline bool bit8(const Processor& cpu) {
  return cpu.opcode_high & 1;
}
// The register in bits 11-9.
inline int upper_register(const Processor& cpu) {
  return (cpu.opcode_high >> 1) & 7;
}

// The source of ADDA, SUBA, CMPA: a long, or a word sign-extended to 32 bits.
uint32_t address_source(Processor& cpu) {
  const int w = bit8(cpu) ? 4 : 2;
  const uint16_t last = decode_operand(cpu, ea_field(cpu), w);
  if (w == 4) return cpu.image.read32(static_cast<uint16_t>(last - 3));
  return static_cast<uint32_t>(
      static_cast<int16_t>(cpu.image.read16(static_cast<uint16_t>(last - 1))));
}

// Dn op= <ea> (bit 8 = 0) or <ea> op= Dn (bit 8 = 1), every mode, width from the size field.
template <CoreOp op>
void register_and_operand(Processor& cpu) {
  const uint16_t dn = register_last(upper_register(cpu));
  const uint16_t operand = decode_operand(cpu, ea_field(cpu), decode_size(size_field(cpu)));
  if (bit8(cpu)) {
    cpu.ccr = core<op>(cpu.image, operand, dn, cpu.size);
  } else {
    cpu.ccr = core<op>(cpu.image, dn, operand, cpu.size);
  }
}

// ADD/ADDA and SUB/SUBA.
template <CoreOp op>
void add_or_sub(Processor& cpu) {
  if (size_field(cpu) != 3) return register_and_operand<op>(cpu);
  const int an = 8 + upper_register(cpu);
  const uint32_t source = address_source(cpu);
  const uint32_t value = cpu.image.reg(an);
  cpu.image.set_reg(an, op == CoreOp::Add ? value + source : value - source);
}

// EXG: mode 0 Dx,Dy; mode 1 with bit 7 clear Ax,Ay; mode 1 with bit 7 set Dx,Ay.
void exg(Processor& cpu) {
  const uint8_t low = cpu.opcode_low;
  const bool address_mode = low & 0x08;
  const int x = upper_register(cpu) + (address_mode && !(low & 0x80) ? 8 : 0);
  const int y = (low & 7) + (address_mode ? 8 : 0);
  const uint32_t vx = cpu.image.reg(x);
  cpu.image.set_reg(x, cpu.image.reg(y));
  cpu.image.set_reg(y, vx);
}

}  // namespace

void quick_group(Processor& cpu) {
  if (size_field(cpu) == 3) return scc_or_dbcc(cpu);
  const unsigned field = (cpu.opcode_high >> 1) & 7;
  const uint32_t quick = field == 0 ? 8 : field;
  const bool subtract = bit8(cpu);
  const unsigned ea = ea_field(cpu);
  if (ea >> 3 == 1) {  // An: all 32 bits, whatever the size, flags unchanged
    const int an = 8 + (ea & 7);
    const uint32_t value = cpu.image.reg(an);
    cpu.image.set_reg(an, subtract ? value - quick : value + quick);
    return;
  }
  const uint16_t destination = decode_operand(cpu, ea, decode_size(size_field(cpu)));
  cpu.ccr = subtract ? core_value<CoreOp::Subtract>(cpu.image, destination, quick, cpu.size)
                     : core_value<CoreOp::Add>(cpu.image, destination, quick, cpu.size);
}

void or_group(Processor& cpu) {
  register_and_operand<CoreOp::Or>(cpu);
}
void sub_group(Processor& cpu) {
  add_or_sub<CoreOp::Subtract>(cpu);
}
void add_group(Processor& cpu) {
  add_or_sub<CoreOp::Add>(cpu);
}

void cmp_eor_group(Processor& cpu) {
  if (size_field(cpu) == 3) {  // CMPA over 32 bits against a sign-extended temporary
    const uint16_t an = register_last(8 + upper_register(cpu));
    cpu.ccr = core_value<CoreOp::Compare>(cpu.image, an, address_source(cpu), 4);
  } else if (bit8(cpu)) {
    register_and_operand<CoreOp::Eor>(cpu);
  } else {
    register_and_operand<CoreOp::Compare>(cpu);
  }
}

void and_exg_group(Processor& cpu) {
  if (bit8(cpu) && ((cpu.opcode_low >> 3) & 7) <= 1) return exg(cpu);
  register_and_operand<CoreOp::And>(cpu);
}

}  // namespace ruvo
