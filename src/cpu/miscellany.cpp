// Line 4: LEA, CLR, NEG, MOVE to CCR, NOT, SWAP, PEA, EXT, MOVEM, JSR, JMP, RTS, no-operations.
#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/movem.h"
#include "cpu/operand.h"
#include "cpu/specialized.h"

namespace ruvo {
namespace {

inline unsigned ea_field(const Processor& cpu) {
  return cpu.opcode_low & 0x3F;
}
inline unsigned mode_field(const Processor& cpu) {
  return (cpu.opcode_low >> 3) & 7;
}
inline int low_register(const Processor& cpu) {
  return cpu.opcode_low & 7;
}

// N from the most significant byte, Z from all w bytes ending at last.
uint8_t operand_flags(const GameImage& m, uint16_t last, int w) {
  uint8_t any = 0;
  for (int i = 0; i < w; ++i) any |= m.bytes[static_cast<uint16_t>(last - i)];
  return result_flags(m.bytes[static_cast<uint16_t>(last - (w - 1))] & 0x80, any == 0);
}

// N and Z cover all 32 bits of the swapped value, so N is the old bit 15: 0x00018000 becomes
// 0x80000001 with N set.
void swap(Processor& cpu, int n) {
  const uint32_t v = cpu.image.reg(n);
  const uint32_t r = v << 16 | v >> 16;
  cpu.image.set_reg(n, r);
  cpu.ccr = result_flags(r & 0x80000000u, r == 0);
}

void ext(Processor& cpu, int n) {
  GameImage& m = cpu.image;
  if (cpu.opcode_low & 0x40) {  // EXT.L
    sign_extend_low_word(m, n);
    // Sign extension keeps the word's sign and zeroness, so these 16 bits suffice for the flags.
    const uint16_t low = m.reg_w(n);
    cpu.ccr = result_flags(low & 0x8000, low == 0);
  } else {  // EXT.W
    const uint8_t low = m.reg_b(n);
    // This byte is bits 15-8 of the register; the high word stays as it was. A low byte of 0x80
    // makes the word 0xFF80.
    m.bytes[4 * n + 2] = (low & 0x80) ? 0xFF : 0;
    cpu.ccr = result_flags(low & 0x80, low == 0);
  }
}

// The operand is decoded before the push, so an address based on A7 uses the value A7 had before
// it.
uint16_t pea(Processor& cpu, uint16_t pc) {
  const OperandRef ref = decode_reference(cpu, pc, ea_field(cpu), 4);
  push_long(cpu, static_cast<uint32_t>(ref.high) << 16 | static_cast<uint16_t>(ref.last - 3));
  return pc;
}

template <int K>
uint16_t lea_k(Processor& cpu, uint16_t pc) {
  const int n = 8 + ((cpu.opcode_high >> 1) & 7);
  const OperandRef ref = decode_ref<K>(cpu, pc, ea_field(cpu), 4);
  // Width 4 puts last three bytes past the address, so taking 3 off restores it even across a
  // wrap: 0x0001FFFE gives last 0x0001, then 0xFFFE under high word 1.
  cpu.image.set_reg(n, static_cast<uint32_t>(ref.high) << 16 | static_cast<uint16_t>(ref.last - 3));
  return pc;
}

}  // namespace

const std::array<Handler, kEaClasses> kLeaInstances =
    handlers_by_index<kEaClasses>([](auto k) -> Handler { return &lea_k<decltype(k)::value>; });

uint16_t lea(Processor& cpu, uint16_t pc) {
  return lea_k<kAnyEa>(cpu, pc);
}

uint16_t clr(Processor& cpu, uint16_t pc) {
  const int w = decode_size(cpu.opcode_low >> 6);
  const uint16_t last = decode_operand(cpu, pc, ea_field(cpu), w);
  for (int i = 0; i < w; ++i) cpu.image.bytes[static_cast<uint16_t>(last - i)] = 0;
  cpu.ccr = kFlagZ;
  return pc;
}

uint16_t neg_or_move_to_ccr(Processor& cpu, uint16_t pc) {
  const unsigned size_field = cpu.opcode_low >> 6;
  if (size_field == 3) {  // MOVE to CCR: the word's low byte, all eight bits
    cpu.ccr = cpu.image.bytes[decode_operand(cpu, pc, ea_field(cpu), 2)];
    return pc;
  }
  const int w = decode_size(size_field);
  const uint16_t last = decode_operand(cpu, pc, ea_field(cpu), w);
  GameImage& m = cpu.image;
  unsigned borrow = 0;
  // Subtracts from zero, starting at the least significant byte and going down in address. Bit 8
  // of the unsigned difference is the borrow: for 0x0001 the low byte gives 0xFF and borrow 1, the
  // high byte 0 - 0 - 1 = 0xFF, so 0xFFFF.
  for (int i = 0; i < w; ++i) {
    uint8_t& byte = m.bytes[static_cast<uint16_t>(last - i)];
    const unsigned r = 0u - byte - borrow;
    borrow = (r >> 8) & 1;
    byte = static_cast<uint8_t>(r);
  }
  uint8_t flags = operand_flags(m, last, w);
  // 0 - x borrows out unless x is zero, so C is the opposite of Z.
  if (!(flags & kFlagZ)) flags |= kFlagC;
  cpu.ccr = flags;
  return pc;
}

uint16_t not_(Processor& cpu, uint16_t pc) {
  const int w = decode_size(cpu.opcode_low >> 6);
  const uint16_t last = decode_operand(cpu, pc, ea_field(cpu), w);
  for (int i = 0; i < w; ++i) cpu.image.bytes[static_cast<uint16_t>(last - i)] ^= 0xFF;
  cpu.ccr = operand_flags(cpu.image, last, w);
  return pc;
}

uint16_t swap_pea_ext_movem(Processor& cpu, uint16_t pc) {
  const bool mode_zero = mode_field(cpu) == 0;
  if (!(cpu.opcode_low & 0x80)) {
    if (!mode_zero) return pea(cpu, pc);
    swap(cpu, low_register(cpu));
  } else if (mode_zero) {
    ext(cpu, low_register(cpu));
  } else {
    // Pre-decrement form whatever the mode field says; no displacement is consumed.
    return movem_store(cpu, pc, low_register(cpu), (cpu.opcode_low & 0x40) ? 4 : 2);
  }
  return pc;
}

uint16_t no_operation(Processor&, uint16_t pc) {
  return pc;
}

// In mode 3 the low four bits read 1nnn, which is already register 8 + n: low byte 0xDF gives
// register 15 (A7) and width 4.
uint16_t movem_load(Processor& cpu, uint16_t pc) {
  // Post-increment form of register (bits 3-0) whatever the mode field says.
  return movem_load_from(cpu, pc, cpu.opcode_low & 0x0F, (cpu.opcode_low & 0x40) ? 4 : 2);
}

uint16_t jsr_jmp_rts(Processor& cpu, uint16_t pc) {
  const uint8_t low = cpu.opcode_low;
  if (low & 0x80) {
    // JSR (bits 7-6 = 10) and JMP (11): the target is the operand's address at width 1.
    const uint16_t target = decode_operand(cpu, pc, low & 0x3F, 1);
    // Decoding has moved pc past the extension words, so it is the return address; the push must
    // follow it, or a target based on A7 would shift by 4.
    if (!(low & 0x40)) push_return(cpu, pc);
    return target;
  }
  // Bit 2 alone decides here: 0x75 pops the PC, 0x71 goes on at pc.
  if (low & 0x04) return pop_return(cpu);
  return pc;
}

}  // namespace ruvo
