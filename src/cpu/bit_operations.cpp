// BTST, BCHG, BCLR, BSET: bit number from an extension word (0x08) or from a data register
// (odd high bytes 0x01-0x0F and 0x0E).
#include "cpu/handlers.h"
#include "cpu/operand.h"

namespace ruvo {
namespace {

uint16_t bit_operation(Processor& cpu, uint16_t pc, unsigned number) {
  const unsigned ea = cpu.opcode_low & 0x3F;
  uint16_t address = decode_operand(cpu, pc, ea, 1);
  if (ea >> 3 == 0) {
    // A data register: bit (number mod 32) counted from its least significant byte.
    number &= 31;
    address = static_cast<uint16_t>(address - number / 8);
  }
  const uint8_t mask = static_cast<uint8_t>(1 << (number & 7));
  uint8_t& byte = cpu.image.bytes[address];
  cpu.ccr = static_cast<uint8_t>((cpu.ccr & ~kFlagZ) | ((byte & mask) ? 0 : kFlagZ));
  switch (cpu.opcode_low >> 6) {
    case 1:
      byte ^= mask;
      break;
    case 2:
      byte &= static_cast<uint8_t>(~mask);
      break;
    case 3:
      byte |= mask;
      break;
  }
  return pc;
}

}  // namespace

uint16_t bit_operation_static(Processor& cpu, uint16_t pc) {
  const unsigned number = fetch_word(cpu, pc) & 0xFF;
  return bit_operation(cpu, pc, number);
}

uint16_t bit_operation_dynamic(Processor& cpu, uint16_t pc) {
  return bit_operation(cpu, pc, cpu.image.reg_b((cpu.opcode_high >> 1) & 7));
}

}  // namespace ruvo
