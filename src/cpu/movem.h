#pragma once
// MOVEM in its two forms, shared by the line-4 encodings and the compact opcodes.

#include "cpu/processor.h"

namespace ruvo {

// Registers to memory, pre-decrement form, base An (n 0-7); width 2 or 4. The mask is the word
// at pc; returns the PC past it.
uint16_t movem_store(Processor& cpu, uint16_t pc, int n, int width);
// Memory to registers, post-increment form, base register k (0-15); width 2 or 4.
uint16_t movem_load_from(Processor& cpu, uint16_t pc, int k, int width);

}  // namespace ruvo
