#pragma once
// The table of instruction forms: each form of this processor's opcode words written once, with
// its bit pattern, the handler or instances that run it, its decoded operation and its
// disassembly. The OpcodeTable, the decoded instructions and the disassembler are made from it.
// Every one of the 65,536 words belongs to a form (none is refused: undefined operand modes fault
// as the instruction runs); where patterns overlap, the first form in the table holds.

#include <cstdint>
#include <span>

#include "cpu/cores.h"
#include "cpu/handler.h"

namespace ruvo {

// Where control goes after the instruction.
enum class Flow : uint8_t {
  Next,    // the following instruction
  Jump,    // only the target (when known; else nowhere that can be followed)
  Branch,  // the target or the following instruction
  Call,    // the target (when known), then the following instruction
  Return,  // a return address from the stack
  Stop,    // the program ends (quit, or a fault)
};

// How a form's handler is chosen for an opcode: one handler, or an instance by the opcode's
// fields (see the instance tables of handlers.h).
enum class Instances : uint8_t {
  One,             // the generic handler
  ByClassAndSize,  // [class of bits 5-0 * 4 + size field]
  ByMoveClasses,   // [source class * kEaClasses + destination class]
  ByClass,         // [class of bits 5-0]
  ByCondition,     // [bits 11-8]
  ByShiftAndSize,  // [kRegisterShifts index * 3 + size field, 3 as 2]
};

// The width of a form's operands.
enum class Width : uint8_t {
  None,
  SizeField,  // bits 7-6: byte, word, long; 3 gives six bytes
  MoveSize,   // bits 13-12: 1 byte, 3 word, 2 long
  Byte,
  Word,
  Long,
  AddressSize,  // bit 8: word, long (ADDA, SUBA, CMPA)
  ShiftSize,    // bits 7-6: byte, word, long; 3 gives long (the register shifts)
  ListSize,     // bit 6: word, long (MOVEM, EXT)
};

// The decoded operation a form runs as (where its operands allow; else the generic one, which
// calls the handler).
enum class DecodedForm : uint8_t {
  None,
  Immediate,  // #imm op= <ea>
  Move,       // MOVE, MOVEA
  Lea,
  Clear,
  Ext,
  NoOperation,
  Rts,    // RTS and the compact RTS
  Quick,  // ADDQ, SUBQ
  Dbcc,
  Bra,
  Bsr,  // BSR and the compact BSR
  Bcc,
  Moveq,
  ToRegister,  // Dn op= <ea>
  ToMemory,    // <ea> op= Dn
  CompactTst,
  ShiftByCount,  // a register shift by a count in the opcode
  CompactCall,
};

struct InstructionForm {
  uint16_t mask, match;  // the form's words: (word & mask) == match
  // The disassembly: text with fields of the words (see disassembler.cpp).
  const char* syntax;
  Width width;
  Flow flow;
  Instances instances;
  const Handler* handlers;  // the instances, by `instances`
  // The handler that finds the operands' classes and size as it runs (the instances' own code,
  // unspecialized); the instances must do as it does.
  Handler generic;
  DecodedForm decoded;
  CoreOp op;  // the operation of the Immediate, Quick, ToRegister and ToMemory forms
};

std::span<const InstructionForm> instruction_forms();
// The form of an opcode word.
const InstructionForm& form_of(uint16_t opcode);
// The handler the form gives an opcode word.
Handler handler_of(const InstructionForm& form, uint16_t opcode);

}  // namespace ruvo
