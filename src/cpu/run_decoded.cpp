// The dispatch loop over decoded instructions: each operation is a label, and each ends by
// jumping straight to the next instruction's operation (threaded dispatch, one indirect jump
// per instruction instead of a call and a return through a table).
#include "cpu/decoded.h"
#include "cpu/decoded_operations.h"
#include "cpu/opcode_table.h"

// F(slot) for the slots 1000-1999 of the label table: the labels must be written out, so the
// slots are a fixed number, which the list of operations fills from the first.
#define RUVO_SLOTS_10(F, p) \
  F(p##0) F(p##1) F(p##2) F(p##3) F(p##4) F(p##5) F(p##6) F(p##7) F(p##8) F(p##9)
#define RUVO_SLOTS_100(F, p)                                                                  \
  RUVO_SLOTS_10(F, p##0)                                                                      \
  RUVO_SLOTS_10(F, p##1)                                                                      \
  RUVO_SLOTS_10(F, p##2) RUVO_SLOTS_10(F, p##3) RUVO_SLOTS_10(F, p##4) RUVO_SLOTS_10(F, p##5) \
      RUVO_SLOTS_10(F, p##6) RUVO_SLOTS_10(F, p##7) RUVO_SLOTS_10(F, p##8) RUVO_SLOTS_10(F, p##9)
#define RUVO_EACH_SLOT(F)                                                                 \
  RUVO_SLOTS_100(F, 10)                                                                   \
  RUVO_SLOTS_100(F, 11)                                                                   \
  RUVO_SLOTS_100(F, 12) RUVO_SLOTS_100(F, 13) RUVO_SLOTS_100(F, 14) RUVO_SLOTS_100(F, 15) \
      RUVO_SLOTS_100(F, 16) RUVO_SLOTS_100(F, 17) RUVO_SLOTS_100(F, 18) RUVO_SLOTS_100(F, 19)

namespace ruvo {

static_assert(kDecodedOperationSlots == 1000, "RUVO_EACH_SLOT writes 1000 labels");

DecodedCache::DecodedCache() = default;
DecodedCache::DecodedCache(const DecodedCache&) {}
DecodedCache::~DecodedCache() = default;

void run_decoded(Processor& cpu, uint64_t count) {
  // One label per slot (slot + 1000 names it); slot i runs kDecodedOperations.at[i], slot 0 the
  // generic operation. The slots past the list's end take the generic one's label too, so that
  // theirs are never taken: each label whose address is taken is a target of every dispatch,
  // and the compiler's register allocation over the loop pays for each.
  static const void* const kOperations[kDecodedOperationSlots] = {
#define RUVO_LABEL(slot) \
  ((slot) == 1000 || (slot)-1000 >= kDecodedOperations.count) ? &&generic : &&op_##slot,
      RUVO_EACH_SLOT(RUVO_LABEL)
#undef RUVO_LABEL
  };
  if (count == 0) return;
  if (!cpu.decoded.instructions) {
    cpu.decoded.instructions = std::make_unique<DecodedInstructions>(&&undecoded);
  }
  DecodedEntry* const entries = cpu.decoded.instructions->entries();
  GameImage& image = cpu.image;
  uint64_t pc = cpu.pc;  // at most 0x10000; 64 bits so that indexing needs no widening
  uint64_t left = count;
  DecodedEntry* e = &entries[pc];
  LazyFlags flags = LazyFlags::of_condition_codes(cpu.ccr);
  HostRegisters& regs = cpu.decoded.registers;
  regs.take(image);

// An entry runs while the image holds the bytes it was decoded from.
#define RUVO_CHECK(bytes)                            \
  if (!decoded::still_holds<bytes>(image, pc, *e)) { \
    goto undecoded;                                  \
  }
#define RUVO_NEXT()           \
  if (--left == 0) goto done; \
  e = &entries[pc];           \
  goto * e->operation
// For an operation that goes on to the next instruction: the next entry lies the instruction's
// length further on, a constant, which spares finding it from the PC.
#define RUVO_GO_ON(next_pc)                                     \
  {                                                             \
    const uint32_t next = (next_pc);                            \
    e += static_cast<int32_t>(next) - static_cast<int32_t>(pc); \
    pc = next;                                                  \
  }                                                             \
  if (--left == 0) goto done;                                   \
  goto * e->operation

  goto * e->operation;

undecoded:
  if (pc > kLastDecodedAddress || pc < kProgramBase) {
    // Too near the end of the image to compare, 0x10000 past an instruction that ended there,
    // or among the registers: fetched and dispatched as it stands.
    regs.give(image);
    const uint16_t opcode = image.read16(static_cast<uint16_t>(pc));
    cpu.set_opcode(opcode);
    cpu.ccr = flags.condition_codes();
    pc = kOpcodeTable[opcode](cpu, static_cast<uint16_t>(pc + 2));
    flags = LazyFlags::of_condition_codes(cpu.ccr);
    regs.take(image);
    RUVO_NEXT();
  }
  e->operation = kOperations[decode_instruction(image, static_cast<uint16_t>(pc), *e)];
  goto * e->operation;

generic:
  RUVO_CHECK(2);
// An operation that found an operand among the registers comes here having changed nothing.
through_the_image:
  regs.give(image);
  cpu.set_opcode(e->opcode);
  cpu.ccr = flags.condition_codes();
  pc = e->handler(cpu, static_cast<uint16_t>(pc + 2));
  flags = LazyFlags::of_condition_codes(cpu.ccr);
  regs.take(image);
  RUVO_NEXT();

// Each slot's operation: its check, its instruction, and for a pair the instruction after it.
#define RUVO_SLOT(slot)                                                                        \
  op_##slot : if constexpr (constexpr DecodedOperation op = decoded_operation_at((slot)-1000); \
                            op.kind != OperationKind::Generic) {                               \
    RUVO_CHECK(decoded::checked_bytes(op));                                                    \
    const uint32_t returned = decoded::run<op>(cpu, regs, flags, *e, pc);                      \
    /* an operand among the registers sends the instruction to the generic operation */        \
    if constexpr (decoded::may_run_through_the_image(op)) {                                    \
      if (returned == decoded::kThroughTheImage) [[unlikely]]                                  \
        goto through_the_image;                                                                \
    }                                                                                          \
    if constexpr (op.pairing == Pairing::WithBranch) {                                         \
      RUVO_THEN_BRANCH(op.condition);                                                          \
    } else if constexpr (op.pairing == Pairing::WithDbra) {                                    \
      RUVO_THEN_DBRA();                                                                        \
    } else if constexpr (decoded::goes_on(op)) {                                               \
      RUVO_GO_ON(returned);                                                                    \
    } else {                                                                                   \
      pc = returned;                                                                           \
      RUVO_NEXT();                                                                             \
    }                                                                                          \
  }
// A compare or test and the Bcc.s after it: the compare (which stores nothing, so the branch's
// bytes stay as checked), then, within the budget, the branch on its flags.
#define RUVO_THEN_BRANCH(c)                         \
  pc = returned;                                    \
  if (--left == 0) goto done;                       \
  pc = flags.holds<c>() ? e->target : returned + 2; \
  RUVO_NEXT()
// A quick and the DBRA after it (its register in reg[0], its target in target): the quick, then,
// within the budget, the count down and a branch back unless it has run out.
#define RUVO_THEN_DBRA()                                            \
  pc = returned;                                                    \
  if (--left == 0) goto done;                                       \
  const int n = e->reg[0];                                          \
  const uint16_t count = static_cast<uint16_t>(regs.low<2>(n) - 1); \
  regs.set_low<2>(n, count);                                        \
  pc = count == 0xFFFF ? returned + 4 : e->target;                  \
  RUVO_NEXT()
  RUVO_EACH_SLOT(RUVO_SLOT)
#undef RUVO_SLOT
#undef RUVO_THEN_BRANCH
#undef RUVO_THEN_DBRA
#undef RUVO_CHECK
#undef RUVO_NEXT
#undef RUVO_GO_ON

done:
  regs.give(image);
  cpu.pc = static_cast<uint16_t>(pc);
  cpu.ccr = flags.condition_codes();
}

}  // namespace ruvo
