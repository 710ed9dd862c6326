#pragma once
// An instruction form: one form of this processor's opcode words, with its bit pattern, the
// handler or instances that run it, its decoded operation and its disassembly (the table of them
// is instruction_forms.h).

#include <cstdint>
#include <initializer_list>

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

// A set of operand classes: bit k for class k (see EaClass).
using ClassSet = uint16_t;

constexpr ClassSet class_set(std::initializer_list<int> classes) {
  ClassSet set = 0;
  for (const int k : classes) set = static_cast<ClassSet>(set | 1u << k);
  return set;
}

constexpr bool has_class(ClassSet set, int k) {
  return ((set >> k) & 1) != 0;
}

// The operand classes that a form's decoded operation has an instance of its own for, at each
// of the form's widths (the others run as the generic operation): each class of `first` with
// each of `second` where the form has two operands, and so for a second group. Instances of the
// classes of `with_branch` also run paired with a Bcc.s after them, and those of `with_dbra`
// with a DBRA after them.
struct DecodedInstances {
  ClassSet first = 0, second = 0;
  ClassSet more_first = 0, more_second = 0;
  ClassSet with_branch = 0, with_dbra = 0;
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
  DecodedInstances decoded_instances;
};

}  // namespace ruvo
