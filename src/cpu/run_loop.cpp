// The loops that run the program: fetch and dispatch one instruction at a time (the reference
// path), or run the decoded instructions, with a pump for the host between rounds.
#include "cpu/opcode_table.h"
#include "cpu/processor.h"

namespace ruvo {

namespace {

// One instruction: the opcode word at PC, then its handler; returns the next PC. The
// OpcodeTable entry is the DispatchTable's handler for the opcode's group or that handler's
// instance for the opcode's addressing modes.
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

void run(Processor& cpu) {
  for (;;) {
    run_decoded(cpu, kInstructionsPerPump);
    cpu.instructions += kInstructionsPerPump;
    cpu.host->pump();
  }
}

}  // namespace ruvo
