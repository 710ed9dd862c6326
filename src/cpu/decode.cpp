// Decoding one instruction into a DecodedEntry: the fields of its words, as the handlers
// read them, and the operation that runs it.
#include <array>

#include "cpu/decoded.h"
#include "cpu/decoded_operation.h"
#include "cpu/instruction_forms.h"
#include "cpu/opcode_table.h"

namespace ruvo {
namespace {

// Widths 1, 2 and 4 become 0, 1 and 2. Any other value also lands on 2, so the callers turn away
// width 0 (size field 3) before they get here.
constexpr int width_index(int w) {
  return w == 1 ? 0 : w == 2 ? 1 : 2;
}

// Where decoding finds each operation of kDecodedOperations: the families' instances by width,
// first class and second class (or CoreOp, or quick direction; -1 for none), the others by
// their fields, and each single operation's pairs.
constexpr int kSecondSlots = kEaClasses + 1;
constexpr int kSignatures = kFamilies * 3 * kEaClasses * kSecondSlots;

constexpr int signature(OperationKind kind, int w, int k1, int k2) {
  return ((family_index(kind) * 3 + width_index(w)) * kEaClasses + k1) * kSecondSlots + k2 + 1;
}

struct Lookups {
  std::array<int16_t, kSignatures> by_signature{};
  std::array<int16_t, 16> bcc_short{}, bcc_word{}, dbcc{};
  std::array<std::array<int16_t, 3>, 5> shift{};  // by Shift and width index
  std::array<int16_t, 2> quick_to_address{};      // add, subtract
  int16_t no_operation = 0, moveq = 0, ext_word = 0, ext_long = 0, bra = 0, bsr_short = 0,
          bsr_word = 0, rts = 0, compact_call = 0;
  // By a single operation: its pair with a Bcc.s on the first paired condition, and with a DBRA.
  std::array<int16_t, kDecodedOperationSlots> with_branch{}, with_dbra{};
};

constexpr Lookups make_lookups() {
  using K = OperationKind;
  Lookups t;
  for (int i = 1; i < kDecodedOperations.count; ++i) {
    const DecodedOperation& op = kDecodedOperations.at[i];
    const auto index = static_cast<int16_t>(i);
    if (op.pairing != Pairing::Single) {
      const int of = kDecodedOperations.single_of[i];
      if (op.pairing == Pairing::WithDbra) {
        t.with_dbra[of] = index;
      } else if (op.condition == kFirstPairedCondition) {
        t.with_branch[of] = index;
      }
      continue;
    }
    if (is_family(op.kind)) {
      t.by_signature[signature(op.kind, op.width, op.first, op.second)] = index;
      continue;
    }
    switch (op.kind) {
      case K::Bcc:
        (op.width == 2 ? t.bcc_short : t.bcc_word)[op.second] = index;
        break;
      case K::Dbcc:
        t.dbcc[op.second] = index;
        break;
      case K::Shift:
        t.shift[op.second][width_index(op.width)] = index;
        break;
      case K::QuickToAddress:
        t.quick_to_address[op.second] = index;
        break;
      case K::NoOperation:
        t.no_operation = index;
        break;
      case K::Moveq:
        t.moveq = index;
        break;
      case K::Ext:
        (op.width == 2 ? t.ext_word : t.ext_long) = index;
        break;
      case K::Bra:
        t.bra = index;
        break;
      case K::Bsr:
        (op.width == 2 ? t.bsr_short : t.bsr_word) = index;
        break;
      case K::Rts:
        t.rts = index;
        break;
      case K::CompactCall:
        t.compact_call = index;
        break;
      default:
        break;
    }
  }
  return t;
}

constexpr Lookups kLookups = make_lookups();

int find(OperationKind kind, int w, int k1, int k2) {
  if (k1 >= kEaUndefined) return kGenericOperation;
  return kLookups.by_signature[signature(kind, w, k1, k2)];
}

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

// p must stand on the operand's first extension word. With two operands the calls must follow the
// order of the words in the instruction, source first, because each call leaves p where the next
// one starts.
Operand parse(const GameImage& m, unsigned ea, int w, uint16_t& p) {
  const unsigned n = ea & 7;
  Operand o{ea_class(ea)};
  // Read for every class, though the register and plain indirect forms neither use it nor move p.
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
      // Adding w - 1 makes ext lead to the operand's last byte, where the cores start. With
      // displacement -2 and w = 4, ext is 1; if the address register holds 0x1000, the last byte
      // is 0x1001 and the operand begins at 0x0FFE.
      o.ext = wrap16(static_cast<int16_t>(word) + w - 1);
      p = wrap16(p + 2);
      break;
    case kEaIndexed:
      o.reg = static_cast<uint8_t>(8 + n);
      // The top four bits number the index register in the same 0-15 scheme as reg: 0x9004 gives
      // register 9, which is A1, and displacement 4. Bits 11-8 are not looked at.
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
      // The base is the address of the extension word itself, so this must be computed before p
      // moves on. With p = 0x2002, a word of 0x0010 and w = 2, ext is 0x2013, the last byte of the
      // word at 0x2012.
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
        // A byte immediate still takes a whole word and sits in its low half, hence p + 1; for a
        // word the same address is its last byte.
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

// Slot 0 is the source and slot 1 the destination, except where register_and_operand says
// otherwise. The immediate value is not copied: a caller whose operation needs it sets e.value,
// while MOVE leaves an immediate to be found through ext[0].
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
  // Both forms count from the address after the opcode: at pc = 0x2000 a low byte of 0xFE gives
  // 0x2002 - 2 = 0x2000. e.next is the fall-through or return address, so the word form has to
  // step over its displacement.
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
    return find(OperationKind::ToRegister, w, o.k, code);
  }
  return find(to_operand ? OperationKind::ToMemory : OperationKind::ToRegister, w, o.k, code);
}

// The operation of the instruction at pc with fields in e, or kGenericOperation: its form's
// decoded operation where the form has one and the operands' classes an instance.
int decode_operation(const GameImage& m, uint16_t pc, uint16_t opcode, DecodedEntry& e) {
  const InstructionForm& form = form_of(opcode);
  const unsigned high = opcode >> 8;
  const uint8_t low = static_cast<uint8_t>(opcode);
  const int w = width_of((opcode >> 6) & 3);  // of the size field
  uint16_t p = wrap16(pc + 2);
  int operation = kGenericOperation;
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
      operation = find(OperationKind::Immediate, w, destination.k, static_cast<int>(form.op));
      break;
    }
    case DecodedForm::Move: {
      static constexpr std::array<int, 4> kWidths = {0, 1, 4, 2};
      const int mw = kWidths[opcode >> 12];
      const Operand source = parse(m, opcode & 0x3F, mw, p);
      const Operand destination = parse(m, ((opcode >> 3) & 0x38) | ((opcode >> 9) & 7), mw, p);
      place(e, 0, source);
      place(e, 1, destination);
      operation = find(OperationKind::Move, mw, source.k, destination.k);
      break;
    }
    case DecodedForm::Lea: {
      const Operand source = parse(m, opcode & 0x3F, 4, p);
      place(e, 0, source);
      e.reg[1] = static_cast<uint8_t>(8 + ((high >> 1) & 7));
      operation = find(OperationKind::Lea, 4, source.k, -1);
      break;
    }
    case DecodedForm::Clear:
      if (w == 0) break;
      place(e, 1, parse(m, opcode & 0x3F, w, p));
      operation = find(OperationKind::Clear, w, ea_class(opcode & 0x3F), -1);
      break;
    case DecodedForm::Ext:
      e.reg[0] = static_cast<uint8_t>(low & 7);
      operation = (low & 0x40) ? kLookups.ext_long : kLookups.ext_word;
      break;
    case DecodedForm::NoOperation:
      operation = kLookups.no_operation;
      break;
    case DecodedForm::Rts:
      operation = kLookups.rts;
      break;
    case DecodedForm::Quick: {
      const unsigned field = (high >> 1) & 7;
      e.value = field == 0 ? 8 : field;
      const bool subtract = form.op == CoreOp::Subtract;
      if (ea_class(opcode & 0x3F) == kEaAn) {
        e.reg[1] = static_cast<uint8_t>(8 + (opcode & 7));
        operation = kLookups.quick_to_address[subtract ? 1 : 0];
      } else {
        const Operand destination = parse(m, opcode & 0x3F, w, p);
        place(e, 1, destination);
        operation = find(OperationKind::Quick, w, destination.k, subtract ? 1 : 0);
      }
      break;
    }
    case DecodedForm::Dbcc:
      e.reg[0] = static_cast<uint8_t>(opcode & 7);
      e.target = wrap16(pc + 2 + static_cast<int16_t>(m.read16(p)));
      p = wrap16(p + 2);
      operation = kLookups.dbcc[high & 15];
      break;
    case DecodedForm::Bra:
      branch(m, pc, low, e);
      p = e.next;
      operation = kLookups.bra;
      break;
    case DecodedForm::Bsr:
      branch(m, pc, low, e);
      p = e.next;
      operation = low != 0 ? kLookups.bsr_short : kLookups.bsr_word;
      break;
    case DecodedForm::Bcc:
      branch(m, pc, low, e);
      p = e.next;
      operation = low != 0 ? kLookups.bcc_short[high & 15] : kLookups.bcc_word[high & 15];
      break;
    case DecodedForm::Moveq:
      e.reg[1] = static_cast<uint8_t>((high >> 1) & 7);
      e.value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(low)));
      operation = kLookups.moveq;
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
      operation = find(OperationKind::Test, w, ea_class(opcode & 0x3F), -1);
      break;
    case DecodedForm::ShiftByCount: {
      const unsigned size = (opcode >> 6) & 3;
      const unsigned type = ((low >> 3) & 3) * 2 + (high & 1);
      const unsigned count = (high >> 1) & 7;
      e.value = count == 0 ? 8 : count;
      e.reg[0] = static_cast<uint8_t>(low & 7);
      operation =
          kLookups.shift[static_cast<int>(kRegisterShifts[type])][width_index(size == 0   ? 1
                                                                              : size == 1 ? 2
                                                                                          : 4)];
      break;
    }
    case DecodedForm::CompactCall:
      e.value = opcode & 0x7FF;
      e.aux = (high & 0x08) ? 1 : 0;
      operation = kLookups.compact_call;
      break;
  }
  e.next = p;
  return operation;
}

// The loop operation of a quick of `length` bytes at pc and the DBRA right after it, with the
// DBRA's register and target in e; else the quick's own.
int fuse_with_dbra(const GameImage& m, uint16_t pc, int operation, int& length, DecodedEntry& e) {
  const int fused = kLookups.with_dbra[operation];
  if (fused == 0 || length + 4 > 8) return operation;
  const uint16_t at = wrap16(pc + length);
  const uint16_t dbra = m.read16(at);
  if (form_of(dbra).decoded != DecodedForm::Dbcc || ((dbra >> 8) & 15) != 1) return operation;
  e.reg[0] = static_cast<uint8_t>(dbra & 7);
  e.target = wrap16(at + 2 + static_cast<int16_t>(m.read16(wrap16(at + 2))));
  length += 4;
  return fused;
}

// The fused operation of a compare or test of `length` bytes at pc and the Bcc.s on
// the paired conditions right after it, with the branch's target in e; else the compare's own.
int fuse_with_branch(const GameImage& m, uint16_t pc, int operation, int& length, DecodedEntry& e) {
  const int first = kLookups.with_branch[operation];
  if (first == 0 || length + 2 > 8) return operation;
  const uint16_t at = wrap16(pc + length);
  const uint16_t branch = m.read16(at);
  const int condition = (branch >> 8) & 15;
  const auto displacement = static_cast<int8_t>(branch);
  if (form_of(branch).decoded != DecodedForm::Bcc || displacement == 0 ||
      condition > kLastPairedCondition) {
    return operation;
  }
  e.target = wrap16(at + 2 + displacement);
  length += 2;
  return first + condition - kFirstPairedCondition;
}

}  // namespace

int decode_instruction(const GameImage& m, uint16_t pc, DecodedEntry& e) {
  const void* const operation = e.operation;
  e = DecodedEntry{};
  e.operation = operation;
  e.opcode = m.read16(pc);
  e.handler = kOpcodeTable[e.opcode];
  int result = kGenericOperation;
  // Below the program base the instruction lies among the registers, which its own operand
  // decoding may change: there the handler reads its words as it runs.
  if (pc >= kProgramBase) result = decode_operation(m, pc, e.opcode, e);
  int length = static_cast<uint16_t>(e.next - pc);
  if (result == kGenericOperation || length > 8) {
    result = kGenericOperation;
    e.next = wrap16(pc + 2);
  } else {
    result = fuse_with_branch(m, pc, result, length, e);
    result = fuse_with_dbra(m, pc, result, length, e);
  }
  e.mask = first_bytes_mask(result == kGenericOperation ? 2 : length);
  e.bytes = load_instruction_bytes(m, pc) & e.mask;
  return result;
}

}  // namespace ruvo
