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

// Steps 1-4 of fetch_and_dispatch: returns the next PC. The OpcodeTable entry is the
// DispatchTable's handler for the opcode's group or that handler's instance for the opcode's
// addressing modes.
inline uint16_t step(Processor& cpu, uint16_t pc) {
  const uint16_t opcode = cpu.image.read16(pc);
  cpu.set_opcode(opcode);
  return kOpcodeTable[opcode](cpu, static_cast<uint16_t>(pc + 2));
}

}  // namespace

void fetch_and_dispatch(Processor& cpu) {
  cpu.pc = step(cpu, cpu.pc);
  ++cpu.instructions;
}

// PC lives in a local between the pumps; the handlers that reach the host (traps, operand
// faults) store it in the Processor first.
void run_reference(Processor& cpu) {
  uint16_t pc = cpu.pc;
  for (;;) {
    for (uint64_t i = 0; i < kInstructionsPerPump; ++i) pc = step(cpu, pc);
    cpu.pc = pc;
    cpu.instructions += kInstructionsPerPump;
    cpu.host->pump();
    pc = cpu.pc;
  }
}

}  // namespace ruvo

namespace ruvo {

void run(Processor& cpu) {
  for (;;) {
    run_decoded(cpu, kInstructionsPerPump);
    cpu.instructions += kInstructionsPerPump;
    cpu.host->pump();
  }
}

}  // namespace ruvo
