// Processor state at start-up and the fetch-and-dispatch loop.
#include "cpu/processor.h"

#include "cpu/opcode_table.h"

namespace ruvo {

void Processor::reset_registers() {
  for (int k = 0; k < 16; ++k) image.set_reg(k, 0);
  image.set_reg(kA7, 0xFFEF);
  pc = kProgramBase;
  ccr = 0;
}

namespace {

// Steps 1-4 of fetch_and_dispatch. The OpcodeTable entry is the DispatchTable's handler for
// the opcode's group or that handler's instance for the opcode's addressing modes.
inline void step(Processor& cpu) {
  const uint16_t pc = cpu.pc;
  const uint8_t high = cpu.image.bytes[pc];
  const uint8_t low = cpu.image.bytes[static_cast<uint16_t>(pc + 1)];
  cpu.opcode_high = high;
  cpu.opcode_low = low;
  cpu.pc = static_cast<uint16_t>(pc + 2);
  cpu.current = {};
  kOpcodeTable[high << 8 | low](cpu);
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
