// ADDQ, SUBQ (0x50-0x5F), OR (0x80), SUB, SUBA (0x90), CMP, CMPA, EOR (0xB0), AND, EXG (0xC0),
// ADD, ADDA (0xD0). Each group handler is a template on the class of its operand and on its size
// field (kAnyEa, kAnySize: found at run time), so that the OpcodeTable can hold instances with
// both fixed.
#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/operand.h"
#include "cpu/specialized.h"

namespace ruvo {
namespace {

inline unsigned ea_field(const Processor& cpu) {
  return cpu.opcode_low & 0x3F;
}
// Its meaning depends on the group: direction for the Dn forms, long rather than word for the
// address forms, subtract rather than add for the quick ones.
inline bool bit8(const Processor& cpu) {
  return cpu.opcode_high & 1;
}
// The register in bits 11-9.
inline int upper_register(const Processor& cpu) {
  return (cpu.opcode_high >> 1) & 7;
}

// The source of ADDA, SUBA, CMPA: a long, or a word sign-extended to 32 bits.
template <int K>
uint32_t address_source(Processor& cpu, uint16_t& pc) {
  // decode returns the address of the operand's last byte, so a long starts three bytes below it
  // and a word one byte: with last = 0x1003 the long is read at 0x1000.
  if (bit8(cpu)) {
    const uint16_t last = decode<K>(cpu, pc, ea_field(cpu), 4);
    return cpu.image.read32(static_cast<uint16_t>(last - 3));
  }
  const uint16_t last = decode<K>(cpu, pc, ea_field(cpu), 2);
  // The signed cast widens the word: 0xFFFE becomes 0xFFFFFFFE, so ADDA then takes 2 from the
  // register.
  return static_cast<uint32_t>(
      static_cast<int16_t>(cpu.image.read16(static_cast<uint16_t>(last - 1))));
}

// Dn op= <ea> (bit 8 = 0) or <ea> op= Dn (bit 8 = 1), every mode, width from the size field.
template <CoreOp op, int K, int Z>
uint16_t register_and_operand(Processor& cpu, uint16_t pc) {
  // Registers have positions in the image just as memory does, so the same core works in both
  // directions; the first position passed is the destination.
  const uint16_t dn = register_last(upper_register(cpu));
  const int w = decode_size(size_field<Z>(cpu));
  const uint16_t operand = decode<K>(cpu, pc, ea_field(cpu), w);
  // With the class fixed as a register, both positions are registers and core_registers applies;
  // kAnyEa takes the general core even when the mode turns out to be a register.
  if constexpr (K == kEaDn || K == kEaAn) {
    if (bit8(cpu)) {
      cpu.ccr = core_registers<op>(cpu.image, operand, dn, w).condition_codes();
    } else {
      cpu.ccr = core_registers<op>(cpu.image, dn, operand, w).condition_codes();
    }
  } else if (bit8(cpu)) {
    cpu.ccr = core<op>(cpu.image, operand, dn, w).condition_codes();
  } else {
    cpu.ccr = core<op>(cpu.image, dn, operand, w).condition_codes();
  }
  return pc;
}

// ADD/ADDA and SUB/SUBA.
template <CoreOp op, int K, int Z>
uint16_t add_or_sub(Processor& cpu, uint16_t pc) {
  if (size_field<Z>(cpu) != 3) return register_and_operand<op, K, Z>(cpu, pc);
  const int an = 8 + upper_register(cpu);
  const uint32_t source = address_source<K>(cpu, pc);
  // Read after the source is decoded, so a change that decoding makes to this same register is
  // included. All 32 bits are written and ccr is left alone.
  const uint32_t value = cpu.image.reg(an);
  cpu.image.set_reg(an, op == CoreOp::Add ? value + source : value - source);
  return pc;
}

// EXG: mode 0 Dx,Dy; mode 1 with bit 7 clear Ax,Ay; mode 1 with bit 7 set Dx,Ay.
void exg(Processor& cpu) {
  const uint8_t low = cpu.opcode_low;
  const bool address_mode = low & 0x08;
  // Numbers 0-7 are data registers, 8-15 address registers. Opcode 0xC149 gives x = 8, y = 9
  // (A0,A1); in 0xC188 bit 7 is set, so x stays 0 while y = 8 (D0,A0).
  const int x = upper_register(cpu) + (address_mode && !(low & 0x80) ? 8 : 0);
  const int y = (low & 7) + (address_mode ? 8 : 0);
  const uint32_t vx = cpu.image.reg(x);
  cpu.image.set_reg(x, cpu.image.reg(y));
  cpu.image.set_reg(y, vx);
}

// ADDQ and SUBQ; size field 3 marks Scc and DBcc, which share the group.
template <int K, int Z>
uint16_t quick(Processor& cpu, uint16_t pc) {
  if (size_field<Z>(cpu) == 3) return scc_or_dbcc(cpu, pc);
  const unsigned field = (cpu.opcode_high >> 1) & 7;
  // The three bits hold 1 to 7 directly and 0 means 8, so a quick value of zero cannot be encoded.
  const uint32_t quick_value = field == 0 ? 8 : field;
  const bool subtract = bit8(cpu);
  const unsigned ea = ea_field(cpu);
  if (K == kEaAn || (K == kAnyEa && ea >> 3 == 1)) {
    // An: all 32 bits, whatever the size, flags unchanged.
    const int an = 8 + (ea & 7);
    const uint32_t value = cpu.image.reg(an);
    cpu.image.set_reg(an, subtract ? value - quick_value : value + quick_value);
    return pc;
  }
  const int w = decode_size(size_field<Z>(cpu));
  const uint16_t destination = decode<K>(cpu, pc, ea, w);
  const LazyFlags flags = subtract
                              ? core_value<CoreOp::Subtract>(cpu.image, destination, quick_value, w)
                              : core_value<CoreOp::Add>(cpu.image, destination, quick_value, w);
  cpu.ccr = flags.condition_codes();
  return pc;
}

template <int K, int Z>
uint16_t or_k(Processor& cpu, uint16_t pc) {
  return register_and_operand<CoreOp::Or, K, Z>(cpu, pc);
}

template <int K, int Z>
uint16_t sub_k(Processor& cpu, uint16_t pc) {
  return add_or_sub<CoreOp::Subtract, K, Z>(cpu, pc);
}

template <int K, int Z>
uint16_t add_k(Processor& cpu, uint16_t pc) {
  return add_or_sub<CoreOp::Add, K, Z>(cpu, pc);
}

template <int K, int Z>
uint16_t cmp_eor(Processor& cpu, uint16_t pc) {
  if (size_field<Z>(cpu) == 3) {  // CMPA over 32 bits against a sign-extended temporary
    const uint16_t an = register_last(8 + upper_register(cpu));
    const uint32_t source = address_source<K>(cpu, pc);
    cpu.ccr = core_value<CoreOp::Compare>(cpu.image, an, source, 4).condition_codes();
    return pc;
  }
  // Bit 8 also sets the direction inside register_and_operand: EOR writes to the operand, while
  // CMP compares Dn with it.
  if (bit8(cpu)) return register_and_operand<CoreOp::Eor, K, Z>(cpu, pc);
  return register_and_operand<CoreOp::Compare, K, Z>(cpu, pc);
}

template <int K, int Z>
uint16_t and_exg(Processor& cpu, uint16_t pc) {
  // AND has no form with a register operand as destination, so with bit 8 set modes 0 and 1 go to
  // exg.
  if (bit8(cpu) && ((cpu.opcode_low >> 3) & 7) <= 1) {
    exg(cpu);
    return pc;
  }
  return register_and_operand<CoreOp::And, K, Z>(cpu, pc);
}

}  // namespace

const ClassAndSizeInstances kQuickInstances = handlers_by_index<kEaClasses * 4>(
    [](auto i) -> Handler { return &quick<decltype(i)::value / 4, decltype(i)::value % 4>; });
const ClassAndSizeInstances kOrInstances = handlers_by_index<kEaClasses * 4>(
    [](auto i) -> Handler { return &or_k<decltype(i)::value / 4, decltype(i)::value % 4>; });
const ClassAndSizeInstances kSubInstances = handlers_by_index<kEaClasses * 4>(
    [](auto i) -> Handler { return &sub_k<decltype(i)::value / 4, decltype(i)::value % 4>; });
const ClassAndSizeInstances kCmpEorInstances = handlers_by_index<kEaClasses * 4>(
    [](auto i) -> Handler { return &cmp_eor<decltype(i)::value / 4, decltype(i)::value % 4>; });
const ClassAndSizeInstances kAndExgInstances = handlers_by_index<kEaClasses * 4>(
    [](auto i) -> Handler { return &and_exg<decltype(i)::value / 4, decltype(i)::value % 4>; });
const ClassAndSizeInstances kAddInstances = handlers_by_index<kEaClasses * 4>(
    [](auto i) -> Handler { return &add_k<decltype(i)::value / 4, decltype(i)::value % 4>; });

// The group entry points run the same templates with class and size read from the opcode at each
// call.
uint16_t quick_group(Processor& cpu, uint16_t pc) {
  return quick<kAnyEa, kAnySize>(cpu, pc);
}
uint16_t or_group(Processor& cpu, uint16_t pc) {
  return or_k<kAnyEa, kAnySize>(cpu, pc);
}
uint16_t sub_group(Processor& cpu, uint16_t pc) {
  return sub_k<kAnyEa, kAnySize>(cpu, pc);
}
uint16_t add_group(Processor& cpu, uint16_t pc) {
  return add_k<kAnyEa, kAnySize>(cpu, pc);
}
uint16_t cmp_eor_group(Processor& cpu, uint16_t pc) {
  return cmp_eor<kAnyEa, kAnySize>(cpu, pc);
}
uint16_t and_exg_group(Processor& cpu, uint16_t pc) {
  return and_exg<kAnyEa, kAnySize>(cpu, pc);
}

}  // namespace ruvo
