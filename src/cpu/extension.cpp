// The processor's own opcodes: service traps, compact RTS, TST and MOVEMs (A-line; the
// compact BSR is BSR itself) and the compact calls and jumps through the call table (F-line).
#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/movem.h"
#include "cpu/operand.h"
#include "cpu/specialized.h"

namespace ruvo {

// The host sees PC (past the trap opcode) in the Processor, and may change it.
uint16_t service_trap_opcode(Processor& cpu, uint16_t pc) {
  cpu.pc = pc;
  cpu.host->service_trap(cpu);
  return cpu.pc;
}

uint16_t compact_rts(Processor& cpu, uint16_t) {
  return pop_return(cpu);
}

namespace {

// Widths 1, 2 and 4 that do not wrap read the operand in one load; the others take the byte loop.
template <int K, int Z>
uint16_t compact_tst_k(Processor& cpu, uint16_t pc) {
  const int w = decode_size(size_field<Z>(cpu));
  const uint16_t last = decode<K>(cpu, pc, cpu.opcode_low & 0x3F, w);
  const GameImage& m = cpu.image;
  if constexpr (Z < 3) {
    constexpr int W = 1 << Z;
    if (fits<W>(last)) {
      const uint32_t v = load_wide<W>(m, static_cast<uint16_t>(last - (W - 1)));
      cpu.ccr = result_flags((v >> (8 * W - 1)) & 1, v == 0);
      return pc;
    }
  }
  uint8_t any = 0;
  for (int i = 0; i < w; ++i) any |= m.bytes[static_cast<uint16_t>(last - i)];
  cpu.ccr = result_flags(m.bytes[static_cast<uint16_t>(last - (w - 1))] & 0x80, any == 0);
  return pc;
}

}  // namespace

const ClassAndSizeInstances kCompactTstInstances =
    handlers_by_index<kEaClasses * 4>([](auto i) -> Handler {
      return &compact_tst_k<decltype(i)::value / 4, decltype(i)::value % 4>;
    });

uint16_t compact_tst(Processor& cpu, uint16_t pc) {
  return compact_tst_k<kAnyEa, kAnySize>(cpu, pc);
}

uint16_t compact_movem_store(Processor& cpu, uint16_t pc) {
  return movem_store(cpu, pc, cpu.opcode_low & 7, (cpu.opcode_low & 0x40) ? 4 : 2);
}

uint16_t compact_movem_load(Processor& cpu, uint16_t pc) {
  return movem_load_from(cpu, pc, cpu.opcode_low & 15, (cpu.opcode_low & 0x40) ? 4 : 2);
}

// 1111 j nnnnnnnnnnn: numbers below CallThreshold call CallCommonTarget (j not examined);
// the others take the offset stored in their call-table entry, and j = 1 makes it a jump.
uint16_t compact_call(Processor& cpu, uint16_t pc) {
  const uint16_t number = static_cast<uint16_t>((cpu.opcode_high & 7) << 8 | cpu.opcode_low);
  const CallParameters& calls = cpu.calls;
  if (number < calls.CallThreshold) {
    push_return(cpu, pc);
    return calls.CallCommonTarget;
  }
  const uint16_t entry = static_cast<uint16_t>(calls.CallTableBase + 2 * (0x7FF - number));
  if (!(cpu.opcode_high & 0x08)) push_return(cpu, pc);
  return static_cast<uint16_t>(entry + static_cast<int16_t>(cpu.image.read16(entry)));
}

}  // namespace ruvo
