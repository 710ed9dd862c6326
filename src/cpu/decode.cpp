// Decoding one instruction into a DecodedEntry: the fields of its words, as the handlers
// read them, and the operation that runs it.
#include <array>

#include "cpu/decoded.h"
#include "cpu/decoded_operations.h"
#include "cpu/instruction_forms.h"
#include "cpu/opcode_table.h"

namespace ruvo {
namespace {

constexpr int width_index(int w) {
  return w == 1 ? 0 : w == 2 ? 1 : 2;
}

// A family's instance by width, first class and second class or CoreOp (-1 for none).
constexpr int kSecondSlots = kEaClasses + 1;
constexpr int kSignatures = kDecodedFamilies * 3 * kEaClasses * kSecondSlots;

constexpr int signature(int family, int w, int k1, int k2) {
  return ((family * 3 + width_index(w)) * kEaClasses + k1) * kSecondSlots + k2 + 1;
}

const std::array<int16_t, kSignatures>& operations_by_signature() {
  static const std::array<int16_t, kSignatures> table = [] {
    std::array<int16_t, kSignatures> t;
    t.fill(kOperationGeneric);
#define RUVO_SIGNATURE(name, family, w, k1, k2, expression) \
  if constexpr ((family) >= 0) t[signature(family, w, k1, k2)] = kOperation##name;
    RUVO_DECODED_OPERATIONS(RUVO_SIGNATURE)
#undef RUVO_SIGNATURE
    return t;
  }();
  return table;
}

int find(int family, int w, int k1, int k2) {
  if (k1 >= kEaUndefined) return kOperationGeneric;
  return operations_by_signature()[signature(family, w, k1, k2)];
}

// The operations of Bcc (conditions 2-15) and DBcc by condition.
struct ConditionOperations {
  std::array<int, 16> bcc_short{}, bcc_word{}, dbcc{};
};

constexpr ConditionOperations kConditionOperations = [] {
  ConditionOperations t;
#define RUVO_BCC_OPERATIONS(unused, c)    \
  t.bcc_short[c] = kOperationBccShort##c; \
  t.bcc_word[c] = kOperationBccWord##c;
#define RUVO_DBCC_OPERATION(unused, c) t.dbcc[c] = kOperationDbcc##c;
  RUVO_EACH_BRANCH_CONDITION(RUVO_BCC_OPERATIONS, 0)
  RUVO_EACH_CONDITION(RUVO_DBCC_OPERATION, 0)
#undef RUVO_BCC_OPERATIONS
#undef RUVO_DBCC_OPERATION
  return t;
}();

// The register shifts by a count in the opcode, by Shift and width index.
constexpr auto kShiftOperations = [] {
  std::array<std::array<int, 3>, 5> t{};
#define RUVO_SHIFT_OPERATION(unused, W, Kind) \
  t[static_cast<int>(Shift::Kind)][width_index(W)] = kOperationShift##Kind##W;
#define RUVO_SHIFT_OPERATIONS(unused, W, unused2) RUVO_EACH_SHIFT(RUVO_SHIFT_OPERATION, 0, W)
  RUVO_EACH_WIDTH(RUVO_SHIFT_OPERATIONS, 0, 0)
#undef RUVO_SHIFT_OPERATION
#undef RUVO_SHIFT_OPERATIONS
  return t;
}();

// An operand as decode_as reads it at width w: its class, register, index register, the
// fixed address or offset (see DecodedEntry::ext) and, for an immediate, its value. p
// advances past the extension words it takes.
struct Operand {
  int k;
  uint8_t reg = 0;
  uint8_t index = 0;
  uint16_t ext = 0;
  uint32_t value = 0;
};

Operand parse(const GameImage& m, unsigned ea, int w, uint16_t& p) {
  const unsigned n = ea & 7;
  Operand o{ea_class(ea)};
  const uint16_t word = m.read16(p);
  switch (o.k) {
    case kEaDn:
      o.reg = static_cast<uint8_t>(n);
      break;
    case kEaAn:
    case kEaIndirect:
    case kEaPostincrement:
    case kEaPredecrement:
      o.reg = static_cast<uint8_t>(8 + n);
      break;
    case kEaDisplacement:
      o.reg = static_cast<uint8_t>(8 + n);
      o.ext = wrap16(static_cast<int16_t>(word) + w - 1);
      p = wrap16(p + 2);
      break;
    case kEaIndexed:
      o.reg = static_cast<uint8_t>(8 + n);
      o.index = static_cast<uint8_t>(word >> 12);
      o.ext = wrap16(static_cast<int8_t>(word & 0xFF) + w - 1);
      p = wrap16(p + 2);
      break;
    case kEaAbsoluteWord:
      o.ext = wrap16(word + w - 1);
      p = wrap16(p + 2);
      break;
    case kEaAbsoluteLong:  // the high word is ignored
      o.ext = wrap16(m.read16(wrap16(p + 2)) + w - 1);
      p = wrap16(p + 4);
      break;
    case kEaPcDisplacement:
      o.ext = wrap16(p + static_cast<int16_t>(word) + w - 1);
      p = wrap16(p + 2);
      break;
    case kEaPcIndexed:
      o.index = static_cast<uint8_t>(word >> 12);
      o.ext = wrap16(p + static_cast<int8_t>(word & 0xFF) + w - 1);
      p = wrap16(p + 2);
      break;
    case kEaImmediate:
      if (w <= 2) {
        o.ext = wrap16(p + 1);
        o.value = w == 1 ? m.read8(o.ext) : word;
        p = wrap16(p + 2);
      } else {
        o.ext = wrap16(p + w - 1);
        o.value = m.read32(p);
        p = wrap16(p + 4);
      }
      break;
    default:
      break;
  }
  return o;
}

void place(DecodedEntry& e, int slot, const Operand& o) {
  e.reg[slot] = o.reg;
  e.index[slot] = o.index;
  e.ext[slot] = o.ext;
}

// Widths by size field: 0 byte, 1 word, 2 long; 0 for the six-byte size 3.
constexpr int width_of(unsigned size_field) {
  return size_field == 3 ? 0 : 1 << size_field;
}

// The branch forms: an 8-bit displacement in the opcode, or the word that follows.
void branch(const GameImage& m, uint16_t pc, uint8_t low, DecodedEntry& e) {
  const uint16_t after_opcode = wrap16(pc + 2);
  e.next = after_opcode;
  if (low != 0) {
    e.target = wrap16(after_opcode + static_cast<int8_t>(low));
  } else {
    e.target = wrap16(after_opcode + static_cast<int16_t>(m.read16(after_opcode)));
    e.next = wrap16(pc + 4);
  }
}

// Dn op= <ea> or <ea> op= Dn; both registers: the destination goes to slot 1.
int register_and_operand(const GameImage& m, uint16_t opcode, CoreOp op, bool to_operand, int w,
                         uint16_t& p, DecodedEntry& e) {
  const uint8_t dn = static_cast<uint8_t>((opcode >> 9) & 7);
  const Operand o = parse(m, opcode & 0x3F, w, p);
  place(e, 0, o);
  e.reg[1] = dn;
  e.value = o.value;
  const int code = static_cast<int>(op);
  if (o.k == kEaDn || o.k == kEaAn) {
    if (to_operand) {
      e.reg[0] = dn;
      e.reg[1] = o.reg;
    }
    return find(kFamilyToRegister, w, o.k, code);
  }
  return find(to_operand ? kFamilyToMemory : kFamilyToRegister, w, o.k, code);
}

// The operation of the instruction at pc with fields in e, or kOperationGeneric: its form's
// decoded operation where the form has one and the operands' classes an instance.
int decode_operation(const GameImage& m, uint16_t pc, uint16_t opcode, DecodedEntry& e) {
  const InstructionForm& form = form_of(opcode);
  const unsigned high = opcode >> 8;
  const uint8_t low = static_cast<uint8_t>(opcode);
  const int w = width_of((opcode >> 6) & 3);  // of the size field
  uint16_t p = wrap16(pc + 2);
  int operation = kOperationGeneric;
  switch (form.decoded) {
    case DecodedForm::None:
      break;
    case DecodedForm::Immediate: {
      if (w == 0) break;
      const Operand source = parse(m, 074, w, p);
      const Operand destination = parse(m, opcode & 0x3F, w, p);
      e.ext[0] = source.ext;
      e.value = source.value;
      place(e, 1, destination);
      operation = find(kFamilyImmediate, w, destination.k, static_cast<int>(form.op));
      break;
    }
    case DecodedForm::Move: {
      static constexpr std::array<int, 4> kWidths = {0, 1, 4, 2};
      const int mw = kWidths[opcode >> 12];
      const Operand source = parse(m, opcode & 0x3F, mw, p);
      const Operand destination = parse(m, ((opcode >> 3) & 0x38) | ((opcode >> 9) & 7), mw, p);
      place(e, 0, source);
      place(e, 1, destination);
      operation = find(kFamilyMove, mw, source.k, destination.k);
      break;
    }
    case DecodedForm::Lea: {
      const Operand source = parse(m, opcode & 0x3F, 4, p);
      place(e, 0, source);
      e.reg[1] = static_cast<uint8_t>(8 + ((high >> 1) & 7));
      operation = find(kFamilyLea, 4, source.k, -1);
      break;
    }
    case DecodedForm::Clear:
      if (w == 0) break;
      place(e, 1, parse(m, opcode & 0x3F, w, p));
      operation = find(kFamilyClear, w, ea_class(opcode & 0x3F), -1);
      break;
    case DecodedForm::Ext:
      e.reg[0] = static_cast<uint8_t>(low & 7);
      operation = (low & 0x40) ? kOperationExtLong : kOperationExtWord;
      break;
    case DecodedForm::NoOperation:
      operation = kOperationNoOperation;
      break;
    case DecodedForm::Rts:
      operation = kOperationRts;
      break;
    case DecodedForm::Quick: {
      const unsigned field = (high >> 1) & 7;
      e.value = field == 0 ? 8 : field;
      const bool subtract = form.op == CoreOp::Subtract;
      if (ea_class(opcode & 0x3F) == kEaAn) {
        e.reg[1] = static_cast<uint8_t>(8 + (opcode & 7));
        operation = subtract ? kOperationQuickToAddressSub : kOperationQuickToAddressAdd;
      } else {
        const Operand destination = parse(m, opcode & 0x3F, w, p);
        place(e, 1, destination);
        operation = find(kFamilyQuick, w, destination.k, subtract ? 1 : 0);
      }
      break;
    }
    case DecodedForm::Dbcc:
      e.reg[0] = static_cast<uint8_t>(opcode & 7);
      e.target = wrap16(pc + 2 + static_cast<int16_t>(m.read16(p)));
      p = wrap16(p + 2);
      operation = kConditionOperations.dbcc[high & 15];
      break;
    case DecodedForm::Bra:
      branch(m, pc, low, e);
      p = e.next;
      operation = kOperationBra;
      break;
    case DecodedForm::Bsr:
      branch(m, pc, low, e);
      p = e.next;
      operation = low != 0 ? kOperationBsrShort : kOperationBsrWord;
      break;
    case DecodedForm::Bcc:
      branch(m, pc, low, e);
      p = e.next;
      operation = low != 0 ? kConditionOperations.bcc_short[high & 15]
                           : kConditionOperations.bcc_word[high & 15];
      break;
    case DecodedForm::Moveq:
      e.reg[1] = static_cast<uint8_t>((high >> 1) & 7);
      e.value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(low)));
      operation = kOperationMoveq;
      break;
    case DecodedForm::ToRegister:
    case DecodedForm::ToMemory:
      if (w == 0) break;
      operation =
          register_and_operand(m, opcode, form.op, form.decoded == DecodedForm::ToMemory, w, p, e);
      break;
    case DecodedForm::CompactTst:
      if (w == 0) break;
      place(e, 1, parse(m, opcode & 0x3F, w, p));
      operation = find(kFamilyTest, w, ea_class(opcode & 0x3F), -1);
      break;
    case DecodedForm::ShiftByCount: {
      const unsigned size = (opcode >> 6) & 3;
      const unsigned type = ((low >> 3) & 3) * 2 + (high & 1);
      const unsigned count = (high >> 1) & 7;
      e.value = count == 0 ? 8 : count;
      e.reg[0] = static_cast<uint8_t>(low & 7);
      operation =
          kShiftOperations[static_cast<int>(kRegisterShifts[type])][width_index(size == 0   ? 1
                                                                                : size == 1 ? 2
                                                                                            : 4)];
      break;
    }
    case DecodedForm::CompactCall:
      e.value = opcode & 0x7FF;
      e.aux = (high & 0x08) ? 1 : 0;
      operation = kOperationCompactCall;
      break;
  }
  e.next = p;
  return operation;
}

// The operations that pair with the instruction after them: by an operation, its fused
// operation with a Bcc.s (the one for condition 2) and its loop operation with a DBRA, or -1.
// No member defaults, and every entry is filled before single ones are written: GCC 12 folds
// this static's initialiser into a constant and, after a store into one element of a
// value-initialised array of structs with non-zero defaults, emits that element's other
// members and all later elements as zeros (the tests on the optimised build catch it).
struct Pairs {
  int16_t with_branch, with_dbra;
};

const std::array<Pairs, kDecodedOperations>& pairs_by_single() {
  static const std::array<Pairs, kDecodedOperations> table = [] {
    std::array<Pairs, kDecodedOperations> t;
    t.fill({.with_branch = -1, .with_dbra = -1});
#define RUVO_WITH_BRANCH(name, family, w, k1, k2, expression, single, c) \
  if constexpr ((c) == 2) t[kOperation##single].with_branch = kOperation##name;
#define RUVO_WITH_DBRA(name, family, w, k1, k2, expression, single) \
  t[kOperation##single].with_dbra = kOperation##name;
    RUVO_FUSED_OPERATIONS(RUVO_WITH_BRANCH)
    RUVO_LOOP_OPERATIONS(RUVO_WITH_DBRA)
#undef RUVO_WITH_BRANCH
#undef RUVO_WITH_DBRA
    return t;
  }();
  return table;
}

// The loop operation of a quick of `length` bytes at pc and the DBRA right after it, with the
// DBRA's register and target in e; else the quick's own.
int fuse_with_dbra(const GameImage& m, uint16_t pc, int operation, int& length, DecodedEntry& e) {
  const int fused = pairs_by_single()[operation].with_dbra;
  if (fused < 0 || length + 4 > 8) return operation;
  const uint16_t at = wrap16(pc + length);
  const uint16_t dbra = m.read16(at);
  if (form_of(dbra).decoded != DecodedForm::Dbcc || ((dbra >> 8) & 15) != 1) return operation;
  e.reg[0] = static_cast<uint8_t>(dbra & 7);
  e.target = wrap16(at + 2 + static_cast<int16_t>(m.read16(wrap16(at + 2))));
  length += 4;
  return fused;
}

// The fused operation of a compare or test of `length` bytes at pc and the Bcc.s on
// conditions 2-7 right after it, with the branch's target in e; else the compare's own.
int fuse_with_branch(const GameImage& m, uint16_t pc, int operation, int& length, DecodedEntry& e) {
  const int first = pairs_by_single()[operation].with_branch;
  if (first < 0 || length + 2 > 8) return operation;
  const uint16_t at = wrap16(pc + length);
  const uint16_t branch = m.read16(at);
  const int condition = (branch >> 8) & 15;
  const auto displacement = static_cast<int8_t>(branch);
  if (form_of(branch).decoded != DecodedForm::Bcc || displacement == 0 || condition > 7) {
    return operation;
  }
  e.target = wrap16(at + 2 + displacement);
  length += 2;
  return first + condition - 2;
}

}  // namespace

int decode_instruction(const GameImage& m, uint16_t pc, DecodedEntry& e) {
  const void* const operation = e.operation;
  e = DecodedEntry{};
  e.operation = operation;
  e.opcode = m.read16(pc);
  e.handler = kOpcodeTable[e.opcode];
  int result = kOperationGeneric;
  // Below the program base the instruction lies among the registers, which its own operand
  // decoding may change: there the handler reads its words as it runs.
  if (pc >= kProgramBase) result = decode_operation(m, pc, e.opcode, e);
  int length = static_cast<uint16_t>(e.next - pc);
  if (result == kOperationGeneric || length > 8) {
    result = kOperationGeneric;
    e.next = wrap16(pc + 2);
  } else {
    result = fuse_with_branch(m, pc, result, length, e);
    result = fuse_with_dbra(m, pc, result, length, e);
  }
  e.mask = first_bytes_mask(result == kOperationGeneric ? 2 : length);
  e.bytes = load_instruction_bytes(m, pc) & e.mask;
  return result;
}

}  // namespace ruvo
