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
  const uint16_t opcode = cpu.image.read16(pc);
  cpu.set_opcode(opcode);
  cpu.pc = static_cast<uint16_t>(pc + 2);
  kOpcodeTable[opcode](cpu);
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
