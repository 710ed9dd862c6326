#pragma once
// The DispatchTable's handlers, one per opcode group. Each is called with the opcode
// recorded and PC past the opcode word.

#include "cpu/processor.h"

namespace ruvo {

// Immediates and bit operations (high bytes 0x00-0x0F).
void ori(Processor& cpu);
void andi(Processor& cpu);
void subi(Processor& cpu);
void addi(Processor& cpu);
void eori(Processor& cpu);
void cmpi(Processor& cpu);
void bit_operation_static(Processor& cpu);
void bit_operation_dynamic(Processor& cpu);

// Moves (0x10-0x3F, 0x70-0x7F).
void move_byte(Processor& cpu);
void move_long(Processor& cpu);
void move_word(Processor& cpu);
void moveq(Processor& cpu);

// Miscellany (0x40-0x4F).
void lea(Processor& cpu);
void clr(Processor& cpu);
void neg_or_move_to_ccr(Processor& cpu);
void not_(Processor& cpu);
void swap_pea_ext_movem(Processor& cpu);
void no_operation(Processor& cpu);
void movem_load(Processor& cpu);
void jsr_jmp_rts(Processor& cpu);

// Arithmetic and logic (0x50-0x5F, 0x80-0xDF).
void quick_group(Processor& cpu);
void or_group(Processor& cpu);
void sub_group(Processor& cpu);
void cmp_eor_group(Processor& cpu);
void and_exg_group(Processor& cpu);
void add_group(Processor& cpu);

// Shifts and rotates (0xE0-0xEF).
void shift_register_or_memory(Processor& cpu);
void shift_register(Processor& cpu);

// Branches (0x60-0x6F) and the Scc/DBcc forms of the quick group.
void bra(Processor& cpu);
void bsr(Processor& cpu);
void bcc(Processor& cpu);
void scc_or_dbcc(Processor& cpu);
void scc(Processor& cpu);  // the two halves of scc_or_dbcc
void dbcc(Processor& cpu);

// Extension opcodes (0xA0-0xAF, 0xF0-0xFF).
void service_trap_opcode(Processor& cpu);
void compact_rts(Processor& cpu);
void compact_tst(Processor& cpu);
void compact_movem_store(Processor& cpu);
void compact_movem_load(Processor& cpu);
void compact_call(Processor& cpu);

}  // namespace ruvo
