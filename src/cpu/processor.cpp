// Processor state at start-up and the fetch-and-dispatch loop.
#include "cpu/processor.h"

#include "cpu/dispatch_table.h"

namespace ruvo {

void Processor::reset_registers() {
  for (int k = 0; k < 16; ++k) image.set_reg(k, 0);
  image.set_reg(kA7, 0xFFEF);
  pc = kProgramBase;
  ccr = 0;
}

namespace {

inline void step(Processor& cpu) {
  const uint16_t pc = cpu.pc;
  cpu.opcode_high = cpu.image.bytes[pc];
  cpu.opcode_low = cpu.image.bytes[static_cast<uint16_t>(pc + 1)];
  cpu.pc = static_cast<uint16_t>(pc + 2);
  cpu.current = {};
  kDispatchTable[cpu.opcode_high >> 1](cpu);
}

}  // namespace

void fetch_and_dispatch(Processor& cpu) {
  step(cpu);
  ++cpu.instructions;
}

void run(Processor& cpu) {
  for (;;) {
    for (uint64_t i = 0; i < kInstructionsPerPump; ++i) step(cpu);
    cpu.instructions += kInstructionsPerPump;
    cpu.host->pump();
  }
}

}  // namespace ruvo
