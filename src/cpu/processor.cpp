// Placeholder processor loop until the instruction families land.
#include "cpu/processor.h"

namespace ruvo {

void Processor::reset_registers() {
  for (int k = 0; k < 16; ++k) image.set_reg(k, 0);
  image.set_reg(kA7, 0xFFEF);
  pc = kProgramBase;
  ccr = 0;
}

void fetch_and_dispatch(Processor& cpu) {
  cpu.opcode_high = cpu.image.read8(cpu.pc);
  cpu.opcode_low = cpu.image.read8(static_cast<uint16_t>(cpu.pc + 1));
  cpu.pc = static_cast<uint16_t>(cpu.pc + 2);
  cpu.current = {};
  ++cpu.instructions;
  const uint8_t h = cpu.opcode_high;
  if (h == 0xA0 || h == 0xA1 || (h >= 0xAC && h <= 0xAF)) cpu.host->service_trap(cpu);
}

void run(Processor& cpu) {
  for (;;) fetch_and_dispatch(cpu);
}

}  // namespace ruvo
