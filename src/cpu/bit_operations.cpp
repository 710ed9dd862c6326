// BTST, BCHG, BCLR, BSET: bit number from an extension word (0x08) or from a data register
// (odd high bytes 0x01-0x0F and 0x0E).
#include "cpu/handlers.h"
#include "cpu/operand.h"

namespace ruvo {
namespace {

void bit_operation(Processor& cpu, unsigned number) {
  const unsigned ea = cpu.opcode_low & 0x3F;
  uint16_t address = decode_operand(cpu, ea, 1);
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
}

}  // namespace

void bit_operation_static(Processor& cpu) {
  const unsigned number = fetch_word(cpu) & 0xFF;
  bit_operation(cpu, number);
}

void bit_operation_dynamic(Processor& cpu) {
  bit_operation(cpu, cpu.image.reg_b((cpu.opcode_high >> 1) & 7));
}

}  // namespace ruvo
