// ORI, ANDI, SUBI, ADDI, EORI, CMPI (high bytes 0x00-0x0C, even), with the CCR forms.
#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/operand.h"
#include "cpu/specialized.h"

namespace ruvo {
namespace {

// Source: the immediate (mode 7, register 4), consumed first; then the destination from
// bits 5-0. The size field 3 gives six bytes.
template <CoreOp op, int K, int Z>
uint16_t immediate(Processor& cpu, uint16_t pc) {
  const int w = decode_size(size_field<Z>(cpu));
  // The immediate's words lie ahead of the destination's extension words, so this call must
  // advance pc first. With the words 0x0005 0x0008 and a word-sized displacement destination, 5 is
  // the source and 8 the displacement.
  const uint16_t source = decode<kEaImmediate>(cpu, pc, 074, w);
  // An undefined mode 7 register aborts here, before any operand or flag changes, with pc already
  // past the immediate.
  const uint16_t destination = decode<K>(cpu, pc, cpu.opcode_low & 0x3F, w);
  cpu.ccr = core<op>(cpu.image, destination, source, w).condition_codes();
  return pc;
}

// ORI, ANDI, EORI: the low byte 0x3C names the condition codes, all eight bits.
template <CoreOp op, int K, int Z>
uint16_t logic_immediate(Processor& cpu, uint16_t pc) {
  // A test at run time even in the specialized instances: their index holds only class and size,
  // not the whole low byte. Without it 0x3C would decode as a byte operation on an immediate
  // destination.
  if (cpu.opcode_low != 0x3C) return immediate<op, K, Z>(cpu, pc);
  // A whole word is consumed though only its low byte counts, which keeps pc on the next
  // instruction.
  const uint8_t value = static_cast<uint8_t>(fetch_word(cpu, pc));
  switch (op) {
    case CoreOp::And:
      cpu.ccr &= value;
      break;
    case CoreOp::Or:
      cpu.ccr |= value;
      break;
    // Eor, the one remaining operation this template is instantiated with.
    default:
      cpu.ccr ^= value;
      break;
  }
  return pc;
}

// Indexed by class * 4 + size field, which the lambda takes apart again: entry 9 is class 2
// (indirect), size 1 (word).
template <CoreOp op>
constexpr auto kLogic = handlers_by_index<kEaClasses * 4>([](auto i) -> Handler {
  return &logic_immediate<op, decltype(i)::value / 4, decltype(i)::value % 4>;
});
template <CoreOp op>
constexpr auto kArithmetic = handlers_by_index<kEaClasses * 4>([](auto i) -> Handler {
  return &immediate<op, decltype(i)::value / 4, decltype(i)::value % 4>;
});

}  // namespace

const ClassAndSizeInstances kOriInstances = kLogic<CoreOp::Or>;
const ClassAndSizeInstances kAndiInstances = kLogic<CoreOp::And>;
const ClassAndSizeInstances kEoriInstances = kLogic<CoreOp::Eor>;
const ClassAndSizeInstances kSubiInstances = kArithmetic<CoreOp::Subtract>;
const ClassAndSizeInstances kAddiInstances = kArithmetic<CoreOp::Add>;
const ClassAndSizeInstances kCmpiInstances = kArithmetic<CoreOp::Compare>;

uint16_t ori(Processor& cpu, uint16_t pc) {
  return logic_immediate<CoreOp::Or, kAnyEa, kAnySize>(cpu, pc);
}
uint16_t andi(Processor& cpu, uint16_t pc) {
  return logic_immediate<CoreOp::And, kAnyEa, kAnySize>(cpu, pc);
}
uint16_t eori(Processor& cpu, uint16_t pc) {
  return logic_immediate<CoreOp::Eor, kAnyEa, kAnySize>(cpu, pc);
}
uint16_t subi(Processor& cpu, uint16_t pc) {
  return immediate<CoreOp::Subtract, kAnyEa, kAnySize>(cpu, pc);
}
uint16_t addi(Processor& cpu, uint16_t pc) {
  return immediate<CoreOp::Add, kAnyEa, kAnySize>(cpu, pc);
}
uint16_t cmpi(Processor& cpu, uint16_t pc) {
  return immediate<CoreOp::Compare, kAnyEa, kAnySize>(cpu, pc);
}

}  // namespace ruvo
