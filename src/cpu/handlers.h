#pragma once
// The handlers, one per opcode group with the operands' classes found as it runs, and the
// instances of those that decode an operand with the classes fixed (see specialized.h). The
// table of instruction forms says which serves each opcode.

#include <array>

#include "cpu/handler.h"
#include "cpu/operand.h"

namespace ruvo {

// Immediates and bit operations (high bytes 0x00-0x0F).
uint16_t ori(Processor& cpu, uint16_t pc);
uint16_t andi(Processor& cpu, uint16_t pc);
uint16_t subi(Processor& cpu, uint16_t pc);
uint16_t addi(Processor& cpu, uint16_t pc);
uint16_t eori(Processor& cpu, uint16_t pc);
uint16_t cmpi(Processor& cpu, uint16_t pc);
uint16_t bit_operation_static(Processor& cpu, uint16_t pc);
uint16_t bit_operation_dynamic(Processor& cpu, uint16_t pc);

// Moves (0x10-0x3F, 0x70-0x7F).
uint16_t move_byte(Processor& cpu, uint16_t pc);
uint16_t move_long(Processor& cpu, uint16_t pc);
uint16_t move_word(Processor& cpu, uint16_t pc);
uint16_t moveq(Processor& cpu, uint16_t pc);

// Miscellany (0x40-0x4F).
uint16_t lea(Processor& cpu, uint16_t pc);
uint16_t clr(Processor& cpu, uint16_t pc);
uint16_t neg_or_move_to_ccr(Processor& cpu, uint16_t pc);
uint16_t not_(Processor& cpu, uint16_t pc);
uint16_t swap_pea_ext_movem(Processor& cpu, uint16_t pc);
uint16_t no_operation(Processor& cpu, uint16_t pc);
uint16_t movem_load(Processor& cpu, uint16_t pc);
uint16_t jsr_jmp_rts(Processor& cpu, uint16_t pc);

// Arithmetic and logic (0x50-0x5F, 0x80-0xDF).
uint16_t quick_group(Processor& cpu, uint16_t pc);
uint16_t or_group(Processor& cpu, uint16_t pc);
uint16_t sub_group(Processor& cpu, uint16_t pc);
uint16_t cmp_eor_group(Processor& cpu, uint16_t pc);
uint16_t and_exg_group(Processor& cpu, uint16_t pc);
uint16_t add_group(Processor& cpu, uint16_t pc);

// Shifts and rotates (0xE0-0xEF).
uint16_t shift_register_or_memory(Processor& cpu, uint16_t pc);
uint16_t shift_register(Processor& cpu, uint16_t pc);

// Branches (0x60-0x6F) and the Scc/DBcc forms of the quick group.
uint16_t bra(Processor& cpu, uint16_t pc);
uint16_t bsr(Processor& cpu, uint16_t pc);
uint16_t bcc(Processor& cpu, uint16_t pc);
uint16_t scc_or_dbcc(Processor& cpu, uint16_t pc);
uint16_t scc(Processor& cpu, uint16_t pc);  // the two halves of scc_or_dbcc
uint16_t dbcc(Processor& cpu, uint16_t pc);

// Extension opcodes (0xA0-0xAF, 0xF0-0xFF).
uint16_t service_trap_opcode(Processor& cpu, uint16_t pc);
uint16_t compact_rts(Processor& cpu, uint16_t pc);
uint16_t compact_tst(Processor& cpu, uint16_t pc);
uint16_t compact_movem_store(Processor& cpu, uint16_t pc);
uint16_t compact_movem_load(Processor& cpu, uint16_t pc);
uint16_t compact_call(Processor& cpu, uint16_t pc);

// Instances by operand class and size field: [class * 4 + size].
using ClassAndSizeInstances = std::array<Handler, kEaClasses * 4>;
extern const ClassAndSizeInstances kOriInstances, kAndiInstances, kEoriInstances;
extern const ClassAndSizeInstances kSubiInstances, kAddiInstances, kCmpiInstances;
extern const ClassAndSizeInstances kQuickInstances, kOrInstances, kSubInstances;
extern const ClassAndSizeInstances kCmpEorInstances, kAndExgInstances, kAddInstances;
extern const ClassAndSizeInstances kCompactTstInstances;
// MOVE by source and destination class: [source * kEaClasses + destination].
using MoveInstances = std::array<Handler, kEaClasses * kEaClasses>;
extern const MoveInstances kMoveByteInstances, kMoveWordInstances, kMoveLongInstances;
// LEA by class; DBcc by condition; the register shifts by kRegisterShifts index and size
// (0-2; 3 runs as long): [type * 3 + size].
extern const std::array<Handler, kEaClasses> kLeaInstances;
extern const std::array<Handler, 16> kDbccInstances;
extern const std::array<Handler, 8 * 3> kRegisterShiftInstances;

}  // namespace ruvo
