// The dispatch loop over decoded instructions: each operation is a label, and each ends by
// jumping straight to the next instruction's operation (threaded dispatch, one indirect jump
// per instruction instead of a call and a return through a table).
#include "cpu/decoded.h"
#include "cpu/decoded_operations.h"
#include "cpu/opcode_table.h"

namespace ruvo {

DecodedCache::DecodedCache() = default;
DecodedCache::DecodedCache(const DecodedCache&) {}
DecodedCache::~DecodedCache() = default;

void run_decoded(Processor& cpu, uint64_t count) {
  static const void* const kOperations[kDecodedOperations] = {
      &&generic,
#define RUVO_LABEL(name, family, w, k1, k2, expression) &&op_##name,
      RUVO_DECODED_OPERATIONS(RUVO_LABEL)
#undef RUVO_LABEL
#define RUVO_FUSED_LABEL(name, family, w, k1, k2, expression, single, ...) &&op_##name,
          RUVO_FUSED_OPERATIONS(RUVO_FUSED_LABEL) RUVO_LOOP_OPERATIONS(RUVO_FUSED_LABEL)
#undef RUVO_FUSED_LABEL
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

// An operation's expression, its next PC in `returned`; an operand among the registers sends
// the instruction to the generic operation.
#define RUVO_RUN(expression, family, k1, k2)                          \
  const uint32_t returned = (expression);                             \
  if constexpr (decoded::may_run_through_the_image(family, k1, k2)) { \
    if (returned == decoded::kThroughTheImage) [[unlikely]]           \
      goto through_the_image;                                         \
  }

#define RUVO_BLOCK(name, family, w, k1, k2, expression)                  \
  op_##name : RUVO_CHECK((decoded::checked_bytes<family, w, k1, k2>())); \
  {                                                                      \
    RUVO_RUN(expression, family, k1, k2);                                \
    if constexpr (goes_on(family)) {                                     \
      RUVO_GO_ON(returned);                                              \
    } else {                                                             \
      pc = returned;                                                     \
      RUVO_NEXT();                                                       \
    }                                                                    \
  }
  RUVO_DECODED_OPERATIONS(RUVO_BLOCK)
#undef RUVO_BLOCK

// A compare or test and the Bcc.s after it: the compare (which stores nothing, so the branch's
// bytes stay as checked), then, within the budget, the branch on its flags.
#define RUVO_FUSED_BLOCK(name, family, w, k1, k2, expression, single, c) \
  op_##name : RUVO_CHECK(0);                                             \
  {                                                                      \
    RUVO_RUN(expression, family, k1, k2);                                \
    pc = returned;                                                       \
    if (--left == 0) goto done;                                          \
    pc = flags.holds<c>() ? e->target : returned + 2;                    \
    RUVO_NEXT();                                                         \
  }
  RUVO_FUSED_OPERATIONS(RUVO_FUSED_BLOCK)
#undef RUVO_FUSED_BLOCK

// A quick and the DBRA after it (its register in reg[0], its target in target): the quick, then,
// within the budget, the count down and a branch back unless it has run out.
#define RUVO_LOOP_BLOCK(name, family, w, k1, k2, expression, single)  \
  op_##name : RUVO_CHECK(0);                                          \
  {                                                                   \
    RUVO_RUN(expression, family, k1, k2);                             \
    pc = returned;                                                    \
    if (--left == 0) goto done;                                       \
    const int n = e->reg[0];                                          \
    const uint16_t count = static_cast<uint16_t>(regs.low<2>(n) - 1); \
    regs.set_low<2>(n, count);                                        \
    pc = count == 0xFFFF ? returned + 4 : e->target;                  \
    RUVO_NEXT();                                                      \
  }
  RUVO_LOOP_OPERATIONS(RUVO_LOOP_BLOCK)
#undef RUVO_LOOP_BLOCK
#undef RUVO_RUN
#undef RUVO_CHECK
#undef RUVO_NEXT
#undef RUVO_GO_ON

done:
  regs.give(image);
  cpu.pc = static_cast<uint16_t>(pc);
  cpu.ccr = flags.condition_codes();
}

}  // namespace ruvo
