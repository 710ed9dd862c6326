#pragma once
// The table of instruction forms: each form of this processor's opcode words written once, with
// its bit pattern, the handler or instances that run it, its decoded operation and its
// disassembly. The OpcodeTable, the decoded operations and the disassembler are made from it
// (the decoded operations as the program is built, so the table is in this header).
// Every one of the 65,536 words belongs to a form (none is refused: undefined operand modes fault
// as the instruction runs); where patterns overlap, the first form in the table holds.

#include "cpu/handlers.h"
#include "cpu/instruction_form.h"
#include "cpu/shift_operations.h"

namespace ruvo {
namespace forms {

using D = DecodedForm;
using W = Width;

constexpr InstructionForm one(uint16_t mask, uint16_t match, const char* syntax, Width width,
                              Flow flow, Handler handler, DecodedForm decoded = D::None,
                              CoreOp op = CoreOp::Add, DecodedInstances classes = {}) {
  return {mask, match, syntax, width, flow, Instances::One, nullptr, handler, decoded, op, classes};
}

// A form run by instances of `generic`; those of the operand forms go on to the next
// instruction.
template <std::size_t N>
constexpr InstructionForm by(Instances instances, const std::array<Handler, N>& handlers,
                             uint16_t mask, uint16_t match, const char* syntax, Width width,
                             Handler generic, DecodedForm decoded = D::None,
                             CoreOp op = CoreOp::Add, DecodedInstances classes = {}) {
  return {mask,    match,   syntax, width,  Flow::Next, instances, handlers.data(),
          generic, decoded, op,     classes};
}

// The same, for a decoded operation with instances by class and no CoreOp.
constexpr InstructionForm one(uint16_t mask, uint16_t match, const char* syntax, Width width,
                              Flow flow, Handler handler, DecodedForm decoded,
                              DecodedInstances classes) {
  return one(mask, match, syntax, width, flow, handler, decoded, CoreOp::Add, classes);
}
template <std::size_t N>
constexpr InstructionForm by(Instances instances, const std::array<Handler, N>& handlers,
                             uint16_t mask, uint16_t match, const char* syntax, Width width,
                             Handler generic, DecodedForm decoded, DecodedInstances classes) {
  return by(instances, handlers, mask, match, syntax, width, generic, decoded, CoreOp::Add,
            classes);
}

constexpr Instances kCS = Instances::ByClassAndSize;

// The operand classes whose decoded instances are kept, chosen by how often the game's code
// uses them (the rest run as the generic operation).
constexpr ClassSet kDn = class_set({kEaDn}), kAn = class_set({kEaAn});
constexpr ClassSet kCompared = class_set({kEaDn, kEaIndirect, kEaPostincrement, kEaDisplacement});
constexpr ClassSet kCommonSources =
    class_set({kEaDn, kEaAn, kEaImmediate, kEaIndirect, kEaPostincrement, kEaDisplacement});
constexpr ClassSet kEverySource =
    kCommonSources | class_set({kEaPredecrement, kEaIndexed, kEaAbsoluteWord, kEaAbsoluteLong,
                                kEaPcDisplacement, kEaPcIndexed});
constexpr ClassSet kMemoryDestinations =
    class_set({kEaIndirect, kEaPostincrement, kEaPredecrement, kEaDisplacement, kEaAbsoluteWord});
constexpr ClassSet kUpdated = class_set(
    {kEaIndirect, kEaPostincrement, kEaDisplacement, kEaAbsoluteWord});  // read, changed and stored
constexpr ClassSet kCommonOperands = kDn | kAn | kUpdated;
constexpr ClassSet kOperandsToRegister =
    kCommonSources | class_set({kEaIndexed, kEaAbsoluteWord, kEaPcDisplacement});

// By the form's decoded operation.
constexpr DecodedInstances kImmediates = {.first = kDn | kUpdated};
constexpr DecodedInstances kComparedImmediates = {.first = kDn | kUpdated, .with_branch = kDn};
constexpr DecodedInstances kMoves = {.first = kEverySource,
                                     .second = kDn,
                                     .more_first = kCommonSources,
                                     .more_second = kMemoryDestinations};
constexpr DecodedInstances kAddressMoves = {
    .first = class_set({kEaDn, kEaAn, kEaImmediate, kEaPostincrement, kEaDisplacement,
                        kEaAbsoluteWord, kEaPcDisplacement}),
    .second = kAn};
constexpr DecodedInstances kLoads = {
    .first = class_set({kEaIndirect, kEaDisplacement, kEaIndexed, kEaAbsoluteWord, kEaAbsoluteLong,
                        kEaPcDisplacement, kEaPcIndexed})};
constexpr DecodedInstances kClears = {.first = kDn | kMemoryDestinations};
constexpr DecodedInstances kQuicks = {.first = kCommonOperands, .with_dbra = kDn | kAn};
constexpr DecodedInstances kToRegister = {.first = kOperandsToRegister};
constexpr DecodedInstances kComparesToRegister = {.first = kOperandsToRegister,
                                                  .with_branch = kCompared};
// A register operand of these runs as the instance of Dn op= Dn (or An).
constexpr DecodedInstances kToMemory = {.first = kCommonOperands};
constexpr DecodedInstances kTests = {.first = kCommonOperands,
                                     .with_branch = class_set({kEaDn, kEaDisplacement})};

// The syntax's fields (disassembler.cpp): %s the width's suffix; %e, %E the operand of bits 5-0
// as source and destination; %d MOVE's destination; %i the immediate; %b, %c a bit number and
// a CCR value from the next word; %D, %A the data and address register of bits 11-9; %r, %a
// those of bits 2-0; %R the register of bits 3-0; %q the quick count (bits 11-9, 0 for 8); %v
// MOVEQ's value; %C the condition; %B a branch's size and target; %W DBcc's target; %L, %l the
// register list of a store and of a load; %x EXG's registers; %j a jump's operand; %t a trap;
// %k a compact call.
inline constexpr InstructionForm kInstructionForms[] = {
    // Line 0: bit operations (bit 8, and 0x0E with D7), the CCR forms, the immediates.
    one(0xF1C0, 0x0100, "btst %D,%E", W::Byte, Flow::Next, bit_operation_dynamic),
    one(0xF1C0, 0x0140, "bchg %D,%E", W::Byte, Flow::Next, bit_operation_dynamic),
    one(0xF1C0, 0x0180, "bclr %D,%E", W::Byte, Flow::Next, bit_operation_dynamic),
    one(0xF1C0, 0x01C0, "bset %D,%E", W::Byte, Flow::Next, bit_operation_dynamic),
    one(0xFFC0, 0x0E00, "btst %D,%E", W::Byte, Flow::Next, bit_operation_dynamic),
    one(0xFFC0, 0x0E40, "bchg %D,%E", W::Byte, Flow::Next, bit_operation_dynamic),
    one(0xFFC0, 0x0E80, "bclr %D,%E", W::Byte, Flow::Next, bit_operation_dynamic),
    one(0xFFC0, 0x0EC0, "bset %D,%E", W::Byte, Flow::Next, bit_operation_dynamic),
    one(0xFFC0, 0x0800, "btst %b,%E", W::Byte, Flow::Next, bit_operation_static),
    one(0xFFC0, 0x0840, "bchg %b,%E", W::Byte, Flow::Next, bit_operation_static),
    one(0xFFC0, 0x0880, "bclr %b,%E", W::Byte, Flow::Next, bit_operation_static),
    one(0xFFC0, 0x08C0, "bset %b,%E", W::Byte, Flow::Next, bit_operation_static),
    by(kCS, kOriInstances, 0xFFFF, 0x003C, "ori %c,ccr", W::None, ori),
    by(kCS, kAndiInstances, 0xFFFF, 0x023C, "andi %c,ccr", W::None, andi),
    by(kCS, kEoriInstances, 0xFFFF, 0x0A3C, "eori %c,ccr", W::None, eori),
    by(kCS, kOriInstances, 0xFF00, 0x0000, "ori%s %i,%E", W::SizeField, ori, D::Immediate,
       CoreOp::Or, kImmediates),
    by(kCS, kAndiInstances, 0xFF00, 0x0200, "andi%s %i,%E", W::SizeField, andi, D::Immediate,
       CoreOp::And, kImmediates),
    by(kCS, kSubiInstances, 0xFF00, 0x0400, "subi%s %i,%E", W::SizeField, subi, D::Immediate,
       CoreOp::Subtract, kImmediates),
    by(kCS, kAddiInstances, 0xFF00, 0x0600, "addi%s %i,%E", W::SizeField, addi, D::Immediate,
       CoreOp::Add, kImmediates),
    by(kCS, kEoriInstances, 0xFF00, 0x0A00, "eori%s %i,%E", W::SizeField, eori, D::Immediate,
       CoreOp::Eor, kImmediates),
    by(kCS, kCmpiInstances, 0xFF00, 0x0C00, "cmpi%s %i,%E", W::SizeField, cmpi, D::Immediate,
       CoreOp::Compare, kComparedImmediates),

    // Lines 1-3: MOVE and MOVEA (destination mode 1).
    by(Instances::ByMoveClasses, kMoveByteInstances, 0xF1C0, 0x1040, "movea%s %e,%d", W::MoveSize,
       move_byte, D::Move),
    by(Instances::ByMoveClasses, kMoveByteInstances, 0xF000, 0x1000, "move%s %e,%d", W::MoveSize,
       move_byte, D::Move, kMoves),
    by(Instances::ByMoveClasses, kMoveLongInstances, 0xF1C0, 0x2040, "movea%s %e,%d", W::MoveSize,
       move_long, D::Move, kAddressMoves),
    by(Instances::ByMoveClasses, kMoveLongInstances, 0xF000, 0x2000, "move%s %e,%d", W::MoveSize,
       move_long, D::Move, kMoves),
    by(Instances::ByMoveClasses, kMoveWordInstances, 0xF1C0, 0x3040, "movea%s %e,%d", W::MoveSize,
       move_word, D::Move, kAddressMoves),
    by(Instances::ByMoveClasses, kMoveWordInstances, 0xF000, 0x3000, "move%s %e,%d", W::MoveSize,
       move_word, D::Move, kMoves),

    // Line 4: every odd high byte, and 0x40, is LEA.
    by(Instances::ByClass, kLeaInstances, 0xF100, 0x4100, "lea %e,%A", W::Long, lea, D::Lea,
       kLoads),
    by(Instances::ByClass, kLeaInstances, 0xFF00, 0x4000, "lea %e,%A", W::Long, lea, D::Lea,
       kLoads),
    one(0xFF00, 0x4200, "clr%s %E", W::SizeField, Flow::Next, clr, D::Clear, kClears),
    one(0xFFC0, 0x44C0, "move %e,ccr", W::Word, Flow::Next, neg_or_move_to_ccr),
    one(0xFF00, 0x4400, "neg%s %E", W::SizeField, Flow::Next, neg_or_move_to_ccr),
    one(0xFF00, 0x4600, "not%s %E", W::SizeField, Flow::Next, not_),
    // 0x48: mode 0 is SWAP (bit 7 clear) or EXT (set); the other modes PEA or MOVEM, whose
    // register is always the pre-decremented one.
    one(0xFFB8, 0x4800, "swap %r", W::None, Flow::Next, swap_pea_ext_movem),
    one(0xFF80, 0x4800, "pea %e", W::Long, Flow::Next, swap_pea_ext_movem),
    one(0xFFB8, 0x4880, "ext%s %r", W::ListSize, Flow::Next, swap_pea_ext_movem, D::Ext),
    one(0xFF80, 0x4880, "movem%s %L,-(%a)", W::ListSize, Flow::Next, swap_pea_ext_movem),
    one(0xFF00, 0x4A00, "nop", W::None, Flow::Next, no_operation, D::NoOperation),
    one(0xFF00, 0x4C00, "movem%s (%R)+,%l", W::ListSize, Flow::Next, movem_load),
    one(0xFFC0, 0x4E80, "jsr %j", W::Byte, Flow::Call, jsr_jmp_rts),
    one(0xFFC0, 0x4EC0, "jmp %j", W::Byte, Flow::Jump, jsr_jmp_rts),
    one(0xFF84, 0x4E04, "rts", W::None, Flow::Return, jsr_jmp_rts, D::Rts),
    one(0xFF84, 0x4E00, "nop", W::None, Flow::Next, jsr_jmp_rts, D::NoOperation),

    // Line 5: DBcc (size 3, mode 1), Scc (size 3), ADDQ and SUBQ.
    {0xF0F8,
     0x50C8,
     "db%C %r,%W",
     W::None,
     Flow::Branch,
     Instances::ByCondition,
     kDbccInstances.data(),
     dbcc,
     D::Dbcc,
     CoreOp::Add,
     {}},
    one(0xF0C0, 0x50C0, "s%C %E", W::Byte, Flow::Next, scc),
    by(kCS, kQuickInstances, 0xF100, 0x5000, "addq%s %q,%E", W::SizeField, quick_group, D::Quick,
       CoreOp::Add, kQuicks),
    by(kCS, kQuickInstances, 0xF100, 0x5100, "subq%s %q,%E", W::SizeField, quick_group, D::Quick,
       CoreOp::Subtract, kQuicks),

    // Line 6: BRA, BSR, Bcc; line 7: MOVEQ.
    one(0xFF00, 0x6000, "bra%B", W::None, Flow::Jump, bra, D::Bra),
    one(0xFF00, 0x6100, "bsr%B", W::None, Flow::Call, bsr, D::Bsr),
    one(0xF000, 0x6000, "b%C%B", W::None, Flow::Branch, bcc, D::Bcc),
    one(0xF000, 0x7000, "moveq %v,%D", W::None, Flow::Next, moveq, D::Moveq),

    // Lines 8, 9, B, C, D: Dn op= <ea> (bit 8 clear) and <ea> op= Dn; the address forms with
    // size 3; EXG (bit 8, modes 0 and 1).
    by(kCS, kOrInstances, 0xF100, 0x8000, "or%s %e,%D", W::SizeField, or_group, D::ToRegister,
       CoreOp::Or, kToRegister),
    by(kCS, kOrInstances, 0xF100, 0x8100, "or%s %D,%E", W::SizeField, or_group, D::ToMemory,
       CoreOp::Or, kToMemory),
    by(kCS, kSubInstances, 0xF0C0, 0x90C0, "suba%s %e,%A", W::AddressSize, sub_group),
    by(kCS, kSubInstances, 0xF100, 0x9000, "sub%s %e,%D", W::SizeField, sub_group, D::ToRegister,
       CoreOp::Subtract, kToRegister),
    by(kCS, kSubInstances, 0xF100, 0x9100, "sub%s %D,%E", W::SizeField, sub_group, D::ToMemory,
       CoreOp::Subtract, kToMemory),
    by(kCS, kCmpEorInstances, 0xF0C0, 0xB0C0, "cmpa%s %e,%A", W::AddressSize, cmp_eor_group),
    by(kCS, kCmpEorInstances, 0xF100, 0xB000, "cmp%s %e,%D", W::SizeField, cmp_eor_group,
       D::ToRegister, CoreOp::Compare, kComparesToRegister),
    by(kCS, kCmpEorInstances, 0xF100, 0xB100, "eor%s %D,%E", W::SizeField, cmp_eor_group,
       D::ToMemory, CoreOp::Eor, kToMemory),
    by(kCS, kAndExgInstances, 0xF130, 0xC100, "exg %x", W::None, and_exg_group),
    by(kCS, kAndExgInstances, 0xF100, 0xC000, "and%s %e,%D", W::SizeField, and_exg_group,
       D::ToRegister, CoreOp::And, kToRegister),
    by(kCS, kAndExgInstances, 0xF100, 0xC100, "and%s %D,%E", W::SizeField, and_exg_group,
       D::ToMemory, CoreOp::And, kToMemory),
    by(kCS, kAddInstances, 0xF0C0, 0xD0C0, "adda%s %e,%A", W::AddressSize, add_group),
    by(kCS, kAddInstances, 0xF100, 0xD000, "add%s %e,%D", W::SizeField, add_group, D::ToRegister,
       CoreOp::Add, kToRegister),
    by(kCS, kAddInstances, 0xF100, 0xD100, "add%s %D,%E", W::SizeField, add_group, D::ToMemory,
       CoreOp::Add, kToMemory),

    // Line A: the processor's own opcodes; the traps take 0xA0, 0xA1 and 0xAC-0xAF.
    one(0xFE00, 0xA200, "c.rts", W::None, Flow::Return, compact_rts, D::Rts),
    one(0xFE00, 0xA400, "c.bsr%B", W::None, Flow::Call, bsr, D::Bsr),
    by(kCS, kCompactTstInstances, 0xFE00, 0xA600, "c.tst%s %e", W::SizeField, compact_tst,
       D::CompactTst, kTests),
    one(0xFE00, 0xA800, "c.movem%s %L,-(%a)", W::ListSize, Flow::Next, compact_movem_store),
    one(0xFE00, 0xAA00, "c.movem%s (%R)+,%l", W::ListSize, Flow::Next, compact_movem_load),
    one(0xF000, 0xA000, "%t", W::None, Flow::Next, service_trap_opcode),

    // Line E: the memory form (0xE0-0xE7, size 3: one word, once), then the register forms by
    // type and direction, with the count in the opcode or (bit 5) in a data register.
    one(0xFFC0, 0xE0C0, "asr.w %E", W::Word, Flow::Next, shift_register_or_memory),
    one(0xFFC0, 0xE1C0, "asl.w %E", W::Word, Flow::Next, shift_register_or_memory),
    one(0xFFC0, 0xE2C0, "lsr.w %E", W::Word, Flow::Next, shift_register_or_memory),
    one(0xFFC0, 0xE3C0, "lsl.w %E", W::Word, Flow::Next, shift_register_or_memory),
    one(0xFFC0, 0xE4C0, "ror.w %E", W::Word, Flow::Next, shift_register_or_memory),
    one(0xFFC0, 0xE5C0, "rol.w %E", W::Word, Flow::Next, shift_register_or_memory),
    one(0xFFC0, 0xE6C0, "ror.w %E", W::Word, Flow::Next, shift_register_or_memory),
    one(0xFFC0, 0xE7C0, "rol.w %E", W::Word, Flow::Next, shift_register_or_memory),
#define RUVO_SHIFT_FORMS(name, type_and_direction)                                              \
  by(Instances::ByShiftAndSize, kRegisterShiftInstances, 0xF138, 0xE000 | (type_and_direction), \
     name "%s %q,%r", W::ShiftSize, shift_register, D::ShiftByCount),                           \
      by(Instances::ByShiftAndSize, kRegisterShiftInstances, 0xF138,                            \
         0xE020 | (type_and_direction), name "%s %D,%r", W::ShiftSize, shift_register)
    RUVO_SHIFT_FORMS("asr", 0x000),
    RUVO_SHIFT_FORMS("asl", 0x100),
    RUVO_SHIFT_FORMS("lsr", 0x008),
    RUVO_SHIFT_FORMS("lsl", 0x108),
    RUVO_SHIFT_FORMS("ror", 0x010),  // ROXR runs as ROR
    RUVO_SHIFT_FORMS("lsl", 0x110),  // ROXL runs as LSL
    RUVO_SHIFT_FORMS("ror", 0x018),
    RUVO_SHIFT_FORMS("rol", 0x118),
#undef RUVO_SHIFT_FORMS

    // Line F: the compact calls and jumps.
    one(0xF000, 0xF000, "%k", W::None, Flow::Call, compact_call, D::CompactCall),
};

}  // namespace forms

using forms::kInstructionForms;

// The form of an opcode word.
const InstructionForm& form_of(uint16_t opcode);
// The handler the form gives an opcode word.
Handler handler_of(const InstructionForm& form, uint16_t opcode);

}  // namespace ruvo
