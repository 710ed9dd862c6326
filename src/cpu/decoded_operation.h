#pragma once
// The decoded operations, made from the table of instruction forms as the program is built: for
// each form with a decoded operation, an instance per width and per operand class that the form
// keeps (see DecodedInstances), and the pairs of an instance with the instruction after it. Each
// has an index, the label of run_decoded that runs it; index 0 is the generic operation, which
// runs the instruction's handler.

#include <array>
#include <cstdint>

#include "cpu/cores.h"
#include "cpu/instruction_forms.h"
#include "cpu/operand.h"
#include "cpu/shift_operations.h"

namespace ruvo {

enum class OperationKind : uint8_t {
  Generic,
  NoOperation,
  Moveq,
  Ext,  // width 2 or 4
  Bra,
  Bsr,  // width 2 (short) or 4 (with a word)
  Rts,
  CompactCall,
  QuickToAddress,  // ADDQ, SUBQ to an address register (long whatever the size): second as Quick
  Bcc,             // width 2 (short) or 4 (with a word), second the condition
  Dbcc,            // second the condition
  Shift,           // a register shift by a count in the opcode: width, second the Shift
  // The families, by width and operand classes.
  Move,        // MOVE, MOVEA: first the source's class, second the destination's
  ToRegister,  // Dn op= <ea>: first the operand's class, second the CoreOp
  ToMemory,    // <ea> op= Dn: as ToRegister
  Immediate,   // #imm op= <ea>: as ToRegister
  Quick,       // ADDQ, SUBQ: first the destination's class, second 0 to add, 1 to subtract
  Clear,       // CLR: first the class
  Test,        // the compact TST: first the class
  Lea,         // first the class
};
inline constexpr int kOperationKinds = static_cast<int>(OperationKind::Lea) + 1;

// An operation runs its instruction alone, or with the Bcc.s or the DBRA after it as one entry,
// checked on the bytes of both.
enum class Pairing : uint8_t { Single, WithBranch, WithDbra };

struct DecodedOperation {
  OperationKind kind = OperationKind::Generic;
  int width = 0;
  int first = -1;
  int second = -1;
  Pairing pairing = Pairing::Single;
  int condition = 0;  // the paired Bcc.s's
  constexpr bool operator==(const DecodedOperation&) const = default;
};

constexpr bool is_family(OperationKind kind) {
  return kind >= OperationKind::Move;
}

// A family's place among the families.
constexpr int family_index(OperationKind kind) {
  return static_cast<int>(kind) - static_cast<int>(OperationKind::Move);
}
inline constexpr int kFamilies = family_index(OperationKind::Lea) + 1;

// The conditions of the Bcc.s that pair: the unsigned and equality ones, cheap to find from the
// lazy flags. A compare's operations with a branch follow each other in this order.
inline constexpr int kFirstPairedCondition = 2, kLastPairedCondition = 7;

// The index of the generic operation, which runs the instruction's handler.
inline constexpr int kGenericOperation = 0;

// The slots of run_decoded's label table; the list must fit.
inline constexpr int kDecodedOperationSlots = 1000;

// The operations in their order; each once. Made at compile time, so finding whether one is
// already there goes by a bit per possible operation rather than a search.
class DecodedOperationList {
 public:
  std::array<DecodedOperation, kDecodedOperationSlots> at{};
  // By a paired operation, the index of its single one (0 for the single ones).
  std::array<int16_t, kDecodedOperationSlots> single_of{};
  int count = 1;  // the generic operation

  constexpr bool contains(const DecodedOperation& op) const {
    const int key = key_of(op);
    return (seen_[key / 64] >> (key % 64) & 1) != 0;
  }

  // Adds op unless it is there; returns whether it was added.
  constexpr bool add(const DecodedOperation& op, int single = 0) {
    if (contains(op)) return false;
    append(op, single);
    return true;
  }

  // Adds op paired with a Bcc.s on each paired condition, one after another (the conditions
  // share one key, so they go in together).
  constexpr void add_with_branch(DecodedOperation op, int single) {
    op.pairing = Pairing::WithBranch;
    op.condition = kFirstPairedCondition;
    if (!add(op, single)) return;
    for (int c = kFirstPairedCondition + 1; c <= kLastPairedCondition; ++c) {
      op.condition = c;
      append(op, single);
    }
  }

  // The index of op, or 0 (the generic operation); a search, for tests and tools.
  constexpr int find(const DecodedOperation& op) const {
    for (int i = 0; i < count; ++i) {
      if (at[i] == op) return i;
    }
    return 0;
  }

 private:
  // Every field but the paired condition: the conditions of a pair are added together.
  static constexpr int kWidthKeys = 5, kFirstKeys = kEaClasses + 1, kSecondKeys = 17;
  static constexpr int kKeys = kOperationKinds * kWidthKeys * kFirstKeys * kSecondKeys * 3;
  static constexpr int key_of(const DecodedOperation& op) {
    return (((static_cast<int>(op.kind) * kWidthKeys + op.width) * kFirstKeys + op.first + 1) *
                kSecondKeys +
            op.second + 1) *
               3 +
           static_cast<int>(op.pairing);
  }
  constexpr void append(const DecodedOperation& op, int single) {
    if (count == kDecodedOperationSlots) throw "more decoded operations than slots";
    const int key = key_of(op);
    seen_[key / 64] |= uint64_t{1} << (key % 64);
    single_of[count] = static_cast<int16_t>(single);
    at[count++] = op;
  }
  std::array<uint64_t, (kKeys + 63) / 64> seen_{};
};

namespace decoded_list {

// The first form that holds a word, as form_of finds it.
constexpr const InstructionForm* first_form(uint16_t word) {
  for (const InstructionForm& form : kInstructionForms) {
    if ((word & form.mask) == form.match) return &form;
  }
  return nullptr;
}

// The widths of a form's operands: {1, 2, 4} for a size field, its own for a fixed one.
struct Widths {
  std::array<int, 3> of{};
  int count = 0;
};

constexpr Widths widths_of(const InstructionForm& form) {
  switch (form.width) {
    case Width::SizeField:
    case Width::ShiftSize:
      return {{1, 2, 4}, 3};
    case Width::MoveSize:
      return {{form.match >> 12 == 1 ? 1 : form.match >> 12 == 3 ? 2 : 4}, 1};
    case Width::Byte:
      return {{1}, 1};
    case Width::Word:
      return {{2}, 1};
    case Width::Long:
      return {{4}, 1};
    case Width::AddressSize:
    case Width::ListSize:
      return {{2, 4}, 2};
    case Width::None:
      break;
  }
  return {{0}, 1};
}

// An instance of a one-operand family at width w for each class of the form's first set, with
// its pairs.
constexpr void add_by_class(DecodedOperationList& list, const InstructionForm& form,
                            OperationKind kind, int w, int second) {
  const DecodedInstances& classes = form.decoded_instances;
  for (int k = 0; k < kEaUndefined; ++k) {
    if (!has_class(classes.first, k)) continue;
    DecodedOperation op{kind, w, k, second};
    if (kind == OperationKind::ToMemory && (k == kEaDn || k == kEaAn)) {
      op.kind = OperationKind::ToRegister;  // the decoder swaps the registers
    } else if (kind == OperationKind::Quick && k == kEaAn) {
      op = {OperationKind::QuickToAddress, 4, kEaAn, second};
    }
    const int single = list.count;
    const bool repeated = !list.add(op);
    DecodedOperation with_branch = op, with_dbra = op;
    with_branch.pairing = Pairing::WithBranch;
    with_branch.condition = kFirstPairedCondition;
    with_dbra.pairing = Pairing::WithDbra;
    const bool wants_branch = has_class(classes.with_branch, k);
    const bool wants_dbra = has_class(classes.with_dbra, k);
    if (repeated) {
      // Its pairs came with it from the form that made it first.
      if ((wants_branch && !list.contains(with_branch)) ||
          (wants_dbra && !list.contains(with_dbra))) {
        throw "a form pairs an instance that an earlier form made without the pair";
      }
      continue;
    }
    if (wants_branch) list.add_with_branch(op, single);
    if (wants_dbra) list.add(with_dbra, single);
  }
}

constexpr void add_moves(DecodedOperationList& list, int w, ClassSet sources,
                         ClassSet destinations) {
  for (int d = 0; d < kEaUndefined; ++d) {
    for (int s = 0; s < kEaUndefined; ++s) {
      if (has_class(sources, s) && has_class(destinations, d)) {
        list.add({OperationKind::Move, w, s, d});
      }
    }
  }
}

constexpr void add_form(DecodedOperationList& list, const InstructionForm& form, int w) {
  using K = OperationKind;
  const auto op = static_cast<int>(form.op);
  switch (form.decoded) {
    case DecodedForm::None:
      break;
    case DecodedForm::Immediate:
      add_by_class(list, form, K::Immediate, w, op);
      break;
    case DecodedForm::Move:
      add_moves(list, w, form.decoded_instances.first, form.decoded_instances.second);
      add_moves(list, w, form.decoded_instances.more_first, form.decoded_instances.more_second);
      break;
    case DecodedForm::Lea:
      add_by_class(list, form, K::Lea, w, -1);
      break;
    case DecodedForm::Clear:
      add_by_class(list, form, K::Clear, w, -1);
      break;
    case DecodedForm::Ext:
      list.add({K::Ext, w});
      break;
    case DecodedForm::NoOperation:
      list.add({K::NoOperation});
      break;
    case DecodedForm::Rts:
      list.add({K::Rts});
      break;
    case DecodedForm::Quick:
      add_by_class(list, form, K::Quick, w, form.op == CoreOp::Subtract ? 1 : 0);
      break;
    case DecodedForm::Dbcc:
      for (int c = 0; c < 16; ++c) list.add({K::Dbcc, 0, -1, c});
      break;
    case DecodedForm::Bra:
      list.add({K::Bra});
      break;
    case DecodedForm::Bsr:
      list.add({K::Bsr, 2});
      list.add({K::Bsr, 4});
      break;
    case DecodedForm::Bcc:
      // The conditions whose words this form holds (BRA and BSR hold 0 and 1).
      for (int c = 0; c < 16; ++c) {
        if (first_form(static_cast<uint16_t>(form.match | c << 8)) != &form) continue;
        list.add({K::Bcc, 2, -1, c});
        list.add({K::Bcc, 4, -1, c});
      }
      break;
    case DecodedForm::Moveq:
      list.add({K::Moveq});
      break;
    case DecodedForm::ToRegister:
      add_by_class(list, form, K::ToRegister, w, op);
      break;
    case DecodedForm::ToMemory:
      add_by_class(list, form, K::ToMemory, w, op);
      break;
    case DecodedForm::CompactTst:
      add_by_class(list, form, K::Test, w, -1);
      break;
    case DecodedForm::ShiftByCount: {
      const unsigned type = ((form.match >> 3) & 3) * 2 + ((form.match >> 8) & 1);
      list.add({K::Shift, w, -1, static_cast<int>(kRegisterShifts[type])});
      break;
    }
    case DecodedForm::CompactCall:
      list.add({K::CompactCall});
      break;
  }
}

// The operations of every form, in the table's order.
constexpr DecodedOperationList make() {
  DecodedOperationList list;
  for (const InstructionForm& form : kInstructionForms) {
    const Widths widths = widths_of(form);
    for (int i = 0; i < widths.count; ++i) add_form(list, form, widths.of[i]);
  }
  return list;
}

}  // namespace decoded_list

inline constexpr DecodedOperationList kDecodedOperations = decoded_list::make();

// The operation in a slot of the label table (the generic one past the list's end).
constexpr DecodedOperation decoded_operation_at(int slot) {
  return slot < kDecodedOperations.count ? kDecodedOperations.at[slot] : DecodedOperation{};
}

}  // namespace ruvo
