// ORI, ANDI, SUBI, ADDI, EORI, CMPI (high bytes 0x00-0x0C, even), with the CCR forms.
#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/operand.h"

namespace ruvo {
namespace {

// Source: the immediate (mode 7, register 4), consumed first; then the destination from
// bits 5-0. The size field 3 gives six bytes.
template <CoreOp op>
void immediate(Processor& cpu) {
  const uint16_t source = decode_operand(cpu, 074, decode_size(cpu.opcode_low >> 6));
  save_source(cpu);
  const uint16_t destination = decode_operand(cpu, cpu.opcode_low & 0x3F);
  cpu.ccr = core<op>(cpu.image, destination, source, cpu.size);
}

// ORI, ANDI, EORI: the low byte 0x3C names the condition codes, all eight bits.
template <CoreOp op>
void logic_immediate(Processor& cpu) {
  if (cpu.opcode_low != 0x3C) return immediate<op>(cpu);
  const uint8_t value = static_cast<uint8_t>(fetch_word(cpu));
  switch (op) {
    case CoreOp::And:
      cpu.ccr &= value;
      break;
    case CoreOp::Or:
      cpu.ccr |= value;
      break;
    default:
      cpu.ccr ^= value;
      break;
  }
}

}  // namespace

void ori(Processor& cpu) {
  logic_immediate<CoreOp::Or>(cpu);
}
void andi(Processor& cpu) {
  logic_immediate<CoreOp::And>(cpu);
}
void eori(Processor& cpu) {
  logic_immediate<CoreOp::Eor>(cpu);
}
void subi(Processor& cpu) {
  immediate<CoreOp::Subtract>(cpu);
}
void addi(Processor& cpu) {
  immediate<CoreOp::Add>(cpu);
}
void cmpi(Processor& cpu) {
  immediate<CoreOp::Compare>(cpu);
}

}  // namespace ruvo
