#include "cpu/opcode_table.h"

#include "cpu/specialized.h"

namespace ruvo {
namespace {

// The specialized handler of an opcode, or nullptr where its group handler serves.
Handler specialized(uint16_t opcode) {
  const unsigned high = opcode >> 8;
  if (high <= 0x0F) {
    // The immediates; the bit operations (odd, 0x08, 0x0E) keep their group handler.
    if ((high & 1) || high == 0x08 || high == 0x0E) return nullptr;
    return specialized_immediate(opcode);
  }
  if (high <= 0x3F) return specialized_move(opcode);
  if (high <= 0x4F) return (high == 0x40 || (high & 1)) ? specialized_lea(opcode) : nullptr;
  if (high <= 0x5F) return specialized_arithmetic(opcode);
  if (high <= 0x6F) return specialized_branch(opcode);
  if (high == 0xA6 || high == 0xA7) return specialized_compact_tst(opcode);
  if (high >= 0xE0 && high <= 0xEF) return specialized_shift(opcode);
  if ((high >= 0x80 && high <= 0x9F) || (high >= 0xB0 && high <= 0xDF)) {
    return specialized_arithmetic(opcode);
  }
  return nullptr;
}

std::array<Handler, 65536> build() {
  std::array<Handler, 65536> table{};
  for (uint32_t opcode = 0; opcode < table.size(); ++opcode) {
    const Handler h = specialized(static_cast<uint16_t>(opcode));
    table[opcode] = h ? h : kDispatchTable[opcode >> 9];
  }
  return table;
}

}  // namespace

const std::array<Handler, 65536> kOpcodeTable = build();

}  // namespace ruvo
