#pragma once
// The disassembler: what this processor makes of the instruction at an address, as text, with
// its length, where control goes next and its operands' fields. The names are the 68000's for
// what runs as a 68000 instruction, and our own for the compact opcodes and the traps
// (`c.rts`, `c.bsr`, `c.tst.w`, `c.movem.l`, `call #0x123`, `jump #0x123`, `trap.print_message`).
// Encodings that the 68000 gives to other instructions are named by what runs here.

#include <array>
#include <cstdint>
#include <string_view>

#include "cpu/game_image.h"
#include "cpu/instruction_form.h"
#include "cpu/processor.h"

namespace ruvo {

// One effective-address operand as encoded.
struct DecodedOperand {
  uint8_t mode = 0;  // bits 5-3 of the field
  uint8_t reg = 0;   // bits 2-0
  uint8_t width = 0;
  bool destination = false;
  uint32_t extension = 0;  // abs.W/abs.L address, displacement or immediate as read
};

struct Disassembly {
  uint16_t address = 0;
  uint16_t length = 2;  // bytes, opcode word included
  Flow flow = Flow::Next;
  bool target_known = false;
  uint16_t target = 0;
  bool compact_call = false;
  uint8_t operand_count = 0;
  std::array<DecodedOperand, 2> operands{};
  std::array<char, 80> text{};
};

// The names of the 29 services of the ServiceTable, by service number.
extern const std::array<const char*, 29> kServiceNames;

// Disassembles the instruction at `address`; `calls` resolves compact calls (when all three
// parameters are 0 their targets are reported as unknown).
Disassembly disassemble(const GameImage& image, uint16_t address, const CallParameters& calls);

}  // namespace ruvo
