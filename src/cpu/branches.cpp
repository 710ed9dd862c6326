// BRA, BSR, Bcc (0x60-0x6F; BSR also as the compact 0xA4/0xA5), Scc and DBcc (0x50-0x5F, size 3).
#include "cpu/conditions.h"
#include "cpu/handlers.h"
#include "cpu/operand.h"
#include "cpu/specialized.h"

namespace ruvo {
namespace {

// The target of a taken branch, from pc = opcode address + 2: an 8-bit displacement, or the
// 16-bit word that follows when the low byte is 0.
inline uint16_t branch_target(const Processor& cpu, uint16_t pc) {
  if (cpu.opcode_low != 0) return static_cast<uint16_t>(pc + static_cast<int8_t>(cpu.opcode_low));
  return static_cast<uint16_t>(pc + static_cast<int16_t>(cpu.image.read16(pc)));
}

inline uint16_t after_branch(const Processor& cpu, uint16_t pc) {
  return static_cast<uint16_t>(pc + (cpu.opcode_low == 0 ? 2 : 0));
}

}  // namespace

uint16_t bra(Processor& cpu, uint16_t pc) {
  return branch_target(cpu, pc);
}

// The push comes first: a stack just below the displacement word overwrites it, and the
// target is computed from what the word then holds.
uint16_t bsr(Processor& cpu, uint16_t pc) {
  push_return(cpu, after_branch(cpu, pc));
  return branch_target(cpu, pc);
}

namespace {

// C: the condition (bits 11-8), or kAnyCondition for "found at run time".
constexpr int kAnyCondition = 16;

template <int C>
inline bool condition_holds(const Processor& cpu) {
  if constexpr (C == kAnyCondition) {
    return test_condition(cpu.opcode_high & 15, cpu.ccr);
  } else {
    return test_condition(C, cpu.ccr);
  }
}

template <int C>
uint16_t dbcc_k(Processor& cpu, uint16_t pc) {
  if (condition_holds<C>(cpu)) return static_cast<uint16_t>(pc + 2);
  const int n = cpu.opcode_low & 7;
  const uint16_t count = static_cast<uint16_t>(cpu.image.reg_w(n) - 1);
  cpu.image.set_reg_w(n, count);
  if (count == 0xFFFF) return static_cast<uint16_t>(pc + 2);
  return static_cast<uint16_t>(pc + static_cast<int16_t>(cpu.image.read16(pc)));
}

}  // namespace

const std::array<Handler, 16> kDbccInstances =
    handlers_by_index<16>([](auto c) -> Handler { return &dbcc_k<decltype(c)::value>; });

uint16_t bcc(Processor& cpu, uint16_t pc) {
  return test_condition(cpu.opcode_high & 15, cpu.ccr) ? branch_target(cpu, pc)
                                                       : after_branch(cpu, pc);
}

uint16_t scc(Processor& cpu, uint16_t pc) {
  // The operand is decoded first, so -(An) and (An)+ happen whatever the outcome.
  const uint16_t last = decode_operand(cpu, pc, cpu.opcode_low & 0x3F, 1);
  cpu.image.bytes[last] = test_condition(cpu.opcode_high & 15, cpu.ccr) ? 0xFF : 0x00;
  return pc;
}

uint16_t dbcc(Processor& cpu, uint16_t pc) {
  return dbcc_k<kAnyCondition>(cpu, pc);
}

uint16_t scc_or_dbcc(Processor& cpu, uint16_t pc) {
  if (((cpu.opcode_low >> 3) & 7) == 1) return dbcc(cpu, pc);
  return scc(cpu, pc);
}

}  // namespace ruvo
