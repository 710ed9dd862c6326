// The processor's own opcodes: service traps, compact RTS, TST and MOVEMs (A-line; the
// compact BSR is BSR itself) and the compact calls and jumps through the call table (F-line).
#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/movem.h"
#include "cpu/operand.h"
#include "cpu/specialized.h"

namespace ruvo {

void service_trap_opcode(Processor& cpu) {
  cpu.host->service_trap(cpu);
}

void compact_rts(Processor& cpu) {
  return_from_subroutine(cpu);
}

namespace {

template <int K>
void compact_tst_k(Processor& cpu) {
  const int w = decode_size(cpu.opcode_low >> 6);
  const uint16_t last = decode<K>(cpu, cpu.opcode_low & 0x3F, w);
  uint8_t any = 0;
  for (int i = 0; i < w; ++i) any |= cpu.image.bytes[static_cast<uint16_t>(last - i)];
  cpu.ccr = result_flags(cpu.image.bytes[static_cast<uint16_t>(last - (w - 1))] & 0x80, any == 0);
}

constexpr auto kCompactTst = handlers_by_index<kEaClasses>(
    [](auto k) -> Handler { return &compact_tst_k<decltype(k)::value>; });

}  // namespace

void compact_tst(Processor& cpu) {
  compact_tst_k<kAnyEa>(cpu);
}

Handler specialized_compact_tst(uint16_t opcode) {
  return kCompactTst[ea_class(opcode & 0x3F)];
}

void compact_movem_store(Processor& cpu) {
  movem_store(cpu, cpu.opcode_low & 7, (cpu.opcode_low & 0x40) ? 4 : 2);
}

void compact_movem_load(Processor& cpu) {
  movem_load_from(cpu, cpu.opcode_low & 15, (cpu.opcode_low & 0x40) ? 4 : 2);
}

// 1111 j nnnnnnnnnnn: numbers below CallThreshold call CallCommonTarget (j not examined);
// the others take the offset stored in their call-table entry, and j = 1 makes it a jump.
void compact_call(Processor& cpu) {
  const uint16_t number = static_cast<uint16_t>((cpu.opcode_high & 7) << 8 | cpu.opcode_low);
  const CallParameters& calls = cpu.calls;
  if (number < calls.CallThreshold) {
    push_return(cpu, cpu.pc);
    cpu.pc = calls.CallCommonTarget;
    return;
  }
  const uint16_t entry = static_cast<uint16_t>(calls.CallTableBase + 2 * (0x7FF - number));
  if (!(cpu.opcode_high & 0x08)) push_return(cpu, cpu.pc);
  cpu.pc = static_cast<uint16_t>(entry + static_cast<int16_t>(cpu.image.read16(entry)));
}

}  // namespace ruvo
