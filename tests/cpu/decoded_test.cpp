// The decoded core (run_decoded, which run() uses) against the reference path
// (fetch_and_dispatch): self-modifying code, host writes, every opcode word, random programs.
#include "cpu/decoded.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cpu/decoded_operation.h"
#include "cpu/operand.h"
#include "cpu_test_support.h"

namespace ruvo::testing {
namespace {

TEST(SelfModifying, EachPassRunsWhatTheImageHolds) {
  TestCpu t;
  t.load(SELF_MODIFYING_PROGRAM);
  const Case cases[] = {
      {.name = "rewrites_the_next_instruction", .registers_out = {{kD2, 5}}},
      {.name = "rewrites_its_own_immediate", .registers_out = {{kD0, 0x11}}},
      {.name = "adds_to_its_own_immediate", .registers_out = {{kD0, 12}}},
      {.name = "rewrites_its_branch_displacement", .registers_out = {{kD1, 2}, {kD2, 2}}},
      {.name = "rewrites_a_word_displacement", .registers_out = {{kD1, 2}, {kD2, 2}}},
      {.name = "stores_through_movem_over_code",
       .registers_out = {{kD0, 0x70077407}, {kD1, 2}, {kD2, 7}}},
  };
  for (const Case& c : cases) t.run_case(c);
}

// BSR pushes before it reads its displacement word (see BranchPlacement): the same holds
// when the BSR has run before from a stack elsewhere.
TEST(DecodedCore, BsrReadsItsDisplacementAfterThePushItHasRunBefore) {
  for (uint16_t opcode : {0x6100, 0xA400}) {
    TestCpu t;
    t.cpu.image.write16(0x1000, opcode);
    t.cpu.image.write16(0x1002, 0x0100);
    t.cpu.image.set_reg(kA7, 0x2000);
    t.cpu.pc = 0x1000;
    run_decoded(t.cpu, 1);
    EXPECT_EQ(t.cpu.pc, 0x1102) << std::hex << opcode;
    t.cpu.image.set_reg(kA7, 0x1006);
    t.cpu.pc = 0x1000;
    run_decoded(t.cpu, 1);
    EXPECT_EQ(t.cpu.pc, 0x1002) << std::hex << opcode;
    EXPECT_EQ(t.cpu.image.read32(0x1002), 0x00001004u);
  }
}

// A host service that writes the image's bytes directly, over code that has run.
class RewritingHost final : public ProcessorHost {
 public:
  void service_trap(Processor& cpu) override {
    if (++traps == 2) throw QuitTrap{};
    cpu.image.bytes[0x1001] = 0x05;  // moveq #1,d0 becomes moveq #5,d0
    cpu.pc = 0x1000;
  }
  [[noreturn]] void abort(std::string_view) override { throw Aborted{}; }
  int traps = 0;
};

TEST(DecodedCore, SeesWhatAHostServiceWroteOverCode) {
  Processor cpu;
  RewritingHost host;
  cpu.host = &host;
  cpu.reset_registers();
  cpu.image.write16(0x1000, 0x7001);  // moveq #1,d0
  cpu.image.write16(0x1002, 0xA0E5);  // a trap
  cpu.pc = 0x1000;
  EXPECT_THROW(run_decoded(cpu, 100), QuitTrap);
  EXPECT_EQ(cpu.image.reg(kD0), 5u);
}

// What the two cores are compared on after each instruction.
void expect_same_state(const Processor& reference, const Processor& decoded, const char* what) {
  ASSERT_EQ(reference.pc, decoded.pc) << what;
  ASSERT_EQ(reference.ccr, decoded.ccr) << what;
  for (int k = 0; k < 16; ++k) {
    ASSERT_EQ(reference.image.reg(k), decoded.image.reg(k)) << what << " register " << k;
  }
}

void expect_same_memory(const Processor& reference, const Processor& decoded, const char* what) {
  if (reference.image.bytes == decoded.image.bytes) return;
  for (uint32_t a = 0; a < kGameImageSize; ++a) {
    ASSERT_EQ(reference.image.bytes[a], decoded.image.bytes[a])
        << what << " byte at 0x" << std::hex << a;
  }
}

// How a run of instructions ended: normally, at the quit trap, at an operand fault.
enum class Ending { Normal, Quit, Fault };

Ending run(TestCpu& t, Core core, int count) {
  try {
    t.run(core, count);
  } catch (const QuitTrap&) {
    return Ending::Quit;
  } catch (const Aborted&) {
    return Ending::Fault;
  }
  return Ending::Normal;
}

// Runs one instruction on both and compares; false when the run has ended.
bool step_both(TestCpu& reference, TestCpu& decoded, const char* what, bool compare_memory) {
  const Ending a = run(reference, Core::Reference, 1);
  const Ending b = run(decoded, Core::Decoded, 1);
  EXPECT_EQ(a, b) << what;
  expect_same_state(reference.cpu, decoded.cpu, what);
  if (compare_memory) expect_same_memory(reference.cpu, decoded.cpu, what);
  return a == Ending::Normal && b == Ending::Normal && !::testing::Test::HasFatalFailure();
}

// An instruction that ends at the end of the image is followed by the one at 0x0000 (in D0):
// step by step on each core, and within one run of the decoded core.
TEST(DecodedCore, AfterTheLastBytesComesAddressZero) {
  for (int way = 0; way < 3; ++way) {
    TestCpu t;
    t.cpu.image.write16(0xFFF8, 0x21FC);  // move.l #0x12345678,0x3000.w
    t.cpu.image.write32(0xFFFA, 0x12345678);
    t.cpu.image.write16(0xFFFE, 0x3000);
    t.cpu.image.set_reg(kD0, 0x7005A0ED);  // moveq #5,d0, then the quit trap
    t.cpu.pc = 0xFFF8;
    if (way < 2) {
      const Core core = way == 0 ? Core::Reference : Core::Decoded;
      t.step(core);
      EXPECT_EQ(t.cpu.pc, 0x0000);
      t.step(core);
    } else {
      run_decoded(t.cpu, 2);
    }
    EXPECT_EQ(t.cpu.pc, 0x0002) << way;
    EXPECT_EQ(t.cpu.image.reg(kD0), 5u) << way;
    EXPECT_EQ(t.cpu.image.read32(0x3000), 0x12345678u) << way;
  }
}

TEST(DecodedCore, EveryOpcodeRunsAsOnTheReference) {
  static TestCpu reference, decoded;
  std::mt19937 random(4321);
  for (auto& b : reference.cpu.image.bytes) b = static_cast<uint8_t>(random());
  decoded.cpu.image = reference.cpu.image;
  const CallParameters calls = {
      .CallCommonTarget = 0x2000, .CallThreshold = 0x0400, .CallTableBase = 0x7000};
  reference.cpu.calls = decoded.cpu.calls = calls;
  constexpr uint16_t kCode = 0x1000;
  char what[16];
  for (uint32_t opcode = 0; opcode <= 0xFFFF; ++opcode) {
    std::snprintf(what, sizeof what, "opcode %04x", opcode);
    place_opcode(reference.cpu, decoded.cpu, kCode, static_cast<uint16_t>(opcode), random);
    // The opcode, then a few more steps through whatever the random memory holds.
    for (int i = 0; i < 17 && step_both(reference, decoded, what, false); ++i) {
    }
    expect_same_memory(reference.cpu, decoded.cpu, what);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Which instructions are decoded as a pair with the one after them, and which stay apart.
TEST(DecodedInstructions, PairsWithTheNextInstructionWhereAPairedOperationExists) {
  struct Case {
    std::vector<uint16_t> words;
    DecodedOperation operation;
  };
  using K = OperationKind;
  constexpr DecodedOperation kCompareByte{K::ToRegister, 1, kEaDn,
                                          static_cast<int>(CoreOp::Compare)};
  const auto with_branch = [](DecodedOperation op, int condition) {
    op.pairing = Pairing::WithBranch;
    op.condition = condition;
    return op;
  };
  const auto with_dbra = [](DecodedOperation op) {
    op.pairing = Pairing::WithDbra;
    return op;
  };
  const Case pairings[] = {
      {{0xB228, 0x0003, 0x6602},  // cmp.b; bne.s
       with_branch({K::ToRegister, 1, kEaDisplacement, static_cast<int>(CoreOp::Compare)}, 6)},
      {{0x0C44, 0x0040, 0x6504},  // cmpi.w; bcs.s
       with_branch({K::Immediate, 2, kEaDn, static_cast<int>(CoreOp::Compare)}, 5)},
      {{0xA601, 0x6702}, with_branch({K::Test, 1, kEaDn}, 7)},                  // c.tst.b; beq.s
      {{0x5488, 0x51C8, 0xFFFC}, with_dbra({K::QuickToAddress, 4, kEaAn, 0})},  // addq.l; dbra
      {{0x5340, 0x51C8, 0xFFFC}, with_dbra({K::Quick, 2, kEaDn, 1})},           // subq.w; dbra
      {{0xB202, 0x6600, 0x0010}, kCompareByte},                                 // bne.w
      {{0xB202, 0x6802}, kCompareByte},                                         // bvc.s
      {{0x5488, 0x56C8, 0xFFFC}, {K::QuickToAddress, 4, kEaAn, 0}},             // dbne
      {{0x32D8, 0x51C8, 0xFFFC}, {K::Move, 2, kEaPostincrement, kEaPostincrement}},  // move; dbra
  };
  for (const Case& p : pairings) {
    GameImage image{};
    for (unsigned i = 0; i < p.words.size(); ++i) {
      image.write16(static_cast<uint16_t>(0x1000 + 2 * i), p.words[i]);
    }
    DecodedEntry e{};
    const int index = kDecodedOperations.find(p.operation);
    ASSERT_NE(index, kGenericOperation) << std::hex << p.words[0];
    EXPECT_EQ(decode_instruction(image, 0x1000, e), index) << std::hex << p.words[0];
  }
}

// A compare or test and the Bcc.s after it run as one entry: within one run and one at a time,
// on every condition, after the branch is rewritten, with the operand among the registers, and
// beside the pairs that stay apart (a word branch, VC, a compare without a paired form).
TEST(DecodedCore, CompareAndBranchPairsRunAsOnTheReference) {
  static TestCpu reference, decoded;
  std::mt19937 random(99);
  const std::vector<std::vector<uint16_t>> compares = {
      {0xB202},                  // cmp.b d2,d1
      {0xB250},                  // cmp.w (a0),d1
      {0xB298},                  // cmp.l (a0)+,d1
      {0xB228, 0x0004},          // cmp.b 4(a0),d1
      {0x0C41, 0x8001},          // cmpi.w #0x8001,d1
      {0x0C81, 0x0000, 0x0007},  // cmpi.l #7,d1
      {0xA601},                  // c.tst.b d1
      {0xA668, 0xFFFE},          // c.tst.w -2(a0)
      {0xB2B9, 0x0000, 0x3000},  // cmp.l 0x3000.l,d1, which stays apart
  };
  constexpr uint16_t kCode = 0x1000;
  char what[64];
  for (const auto& compare : compares) {
    for (unsigned condition = 2; condition <= 8; ++condition) {
      for (int round = 0; round < 24; ++round) {
        for (uint16_t a = 0x2FF0; a < 0x3010; ++a) {
          reference.cpu.image.bytes[a] = static_cast<uint8_t>(random() & 0x81);
        }
        for (int k = 0; k < 16; ++k) {
          reference.cpu.image.set_reg(k, static_cast<uint32_t>(random() & 0x80000003));
        }
        const bool among_registers = round % 8 == 7;
        reference.cpu.image.set_reg(kA0, among_registers ? 0x0010 : 0x3000);
        uint16_t at = kCode;
        for (uint16_t word : compare) {
          reference.cpu.image.write16(at, word);
          at = static_cast<uint16_t>(at + 2);
        }
        const bool word_branch = round % 6 == 5;
        reference.cpu.image.write16(
            at, static_cast<uint16_t>(0x6000 | condition << 8 | (word_branch ? 0x00 : 0x10)));
        reference.cpu.image.write16(static_cast<uint16_t>(at + 2), 0x0020);
        reference.cpu.ccr = static_cast<uint8_t>(random());
        decoded.cpu.image = reference.cpu.image;
        decoded.cpu.ccr = reference.cpu.ccr;
        // Once in one run, once one at a time, then again with the branch's condition turned.
        for (int pass = 0; pass < 3; ++pass) {
          std::snprintf(what, sizeof what, "%04x then b%u, round %d, pass %d", compare[0],
                        condition, round, pass);
          if (pass == 2) {
            const uint16_t turned = static_cast<uint16_t>(reference.cpu.image.read16(at) ^ 0x0100);
            reference.cpu.image.write16(at, turned);
            decoded.cpu.image.write16(at, turned);
          }
          reference.cpu.pc = decoded.cpu.pc = kCode;
          const int steps = pass == 1 ? 2 : 1;
          for (int i = 0; i < steps; ++i) {
            reference.run(Core::Reference, 2 / steps);
            decoded.run(Core::Decoded, 2 / steps);
            expect_same_state(reference.cpu, decoded.cpu, what);
          }
          expect_same_memory(reference.cpu, decoded.cpu, what);
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
    }
  }
}

// A quick and the DBRA after it run as one entry: a loop run whole and one instruction at a time,
// with the count at its ends, the quick on the DBRA's own register, after the DBRA's displacement
// is rewritten to loop from the quick, and after it is turned into a DBNE (which stays apart).
TEST(DecodedCore, QuickAndDbraLoopsRunAsOnTheReference) {
  static TestCpu reference, decoded;
  const uint16_t quicks[] = {
      0x5488,  // addq.l #2,a0
      0x5389,  // subq.l #1,a1
      0x5201,  // addq.b #1,d1
      0x5340,  // subq.w #1,d0: the DBRA's register
      0x5083,  // addq.l #8,d3
      0x5A42,  // addq.w #5,d2, then a DBRA too far to pair
  };
  const uint32_t counts[] = {0, 1, 2, 0xFFFF, 0x12340003};
  constexpr uint16_t kCode = 0x1000;
  char what[64];
  for (const uint16_t quick : quicks) {
    for (const uint32_t count : counts) {
      for (int pass = 0; pass < 4; ++pass) {
        std::snprintf(what, sizeof what, "%04x with d0 = %x, pass %d", quick, count, pass);
        reference.cpu.image.write16(kCode, 0x4E71);  // nop, the loop's first instruction
        reference.cpu.image.write16(kCode + 2, quick);
        const bool apart = quick == 0x5A42;
        if (apart) reference.cpu.image.write16(kCode + 4, 0x4E71);
        const uint16_t dbra = kCode + (apart ? 6 : 4);
        reference.cpu.image.write16(dbra, pass == 3 ? 0x56C8 : 0x51C8);  // dbne, dbra d0
        const uint16_t loop = pass == 2 ? kCode + 2 : kCode;
        reference.cpu.image.write16(dbra + 2, static_cast<uint16_t>(loop - (dbra + 2)));
        for (int k = 0; k < 16; ++k) reference.cpu.image.set_reg(k, 0x7FFFFFF0u + k);
        reference.cpu.image.set_reg(kD0, count);
        reference.cpu.ccr = 0;
        reference.cpu.pc = kCode;
        decoded.cpu.image = reference.cpu.image;
        decoded.cpu.ccr = reference.cpu.ccr;
        decoded.cpu.pc = kCode;
        const int steps = pass == 1 ? 1 : 20;
        for (int run = 0; run < 40 / steps; ++run) {
          reference.run(Core::Reference, steps);
          decoded.run(Core::Decoded, steps);
          expect_same_state(reference.cpu, decoded.cpu, what);
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
    }
  }
}

// Instructions whose memory operand (at A0), stack (at A7) or compact-call table lies among the
// registers, on their edge at 0x40, or wraps past 0xFFFF.
TEST(DecodedCore, OperandsAmongTheRegistersRunAsOnTheReference) {
  static TestCpu reference, decoded;
  std::mt19937 random(8);
  const uint16_t opcodes[] = {
      0x1210, 0x3210, 0x2210,          // move.b/w/l (a0),d1
      0x1081, 0x3081, 0x2081,          // move.b/w/l d1,(a0)
      0x3218, 0x2101,                  // move.w (a0)+,d1; move.l d1,-(a0)
      0x30D8, 0x2120, 0x3250, 0x2050,  // move.w (a0)+,(a0)+; move.l -(a0),-(a0); movea (a0)
      0xD250, 0xD290, 0xD350, 0xD390,  // add.w/l (a0),d1; add.w/l d1,(a0)
      0x9390, 0xB290, 0xC350, 0x8290,  // sub.l d1,(a0); cmp.l (a0),d1; and.w d1,(a0); or.l (a0),d1
      0xD258, 0x5250, 0x5390,          // add.w (a0)+,d1; addq.w #1,(a0); subq.l #1,(a0)
      0x4210, 0x4250, 0x4290,          // clr.b/w/l (a0)
      0x4A10, 0x4A50, 0x4A98,          // tst.b/w (a0); tst.l (a0)+
      0x0650, 0x0C90, 0x0A20,          // addi.w #,(a0); cmpi.l #,(a0); eori.b #,-(a0)
      0x4E75, 0x6102, 0x6100,          // rts; bsr.s; bsr.w
      0xF7FF, 0xF7FE, 0xF010,          // compact calls through the table, and the common one
  };
  char what[48];
  for (uint16_t opcode : opcodes) {
    for (uint32_t a0 = 0xFFF8; a0 <= 0x10048; ++a0) {
      for (auto& b : reference.cpu.image.bytes) b = static_cast<uint8_t>(random());
      for (int k = 0; k < 16; ++k) reference.cpu.image.set_reg(k, static_cast<uint32_t>(random()));
      reference.cpu.image.set_reg(kA0, a0 & 0xFFFF);
      reference.cpu.image.set_reg(kA7, a0 & 0xFFFF);
      reference.cpu.image.write16(0x1000, opcode);
      reference.cpu.pc = 0x1000;
      reference.cpu.ccr = static_cast<uint8_t>(random());
      reference.cpu.calls = {.CallCommonTarget = 0x2000,
                             .CallThreshold = 0x0100,
                             .CallTableBase = static_cast<uint16_t>(a0)};
      decoded.cpu.image = reference.cpu.image;
      decoded.cpu.pc = reference.cpu.pc;
      decoded.cpu.ccr = reference.cpu.ccr;
      decoded.cpu.calls = reference.cpu.calls;
      std::snprintf(what, sizeof what, "opcode %04x at A0 = %04x", opcode, a0 & 0xFFFF);
      step_both(reference, decoded, what, true);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// A trap that writes the image at A0 (byte at its low word) and goes on past the trap; the
// quit trap ends the run.
class WritingHost final : public ProcessorHost {
 public:
  void service_trap(Processor& cpu) override {
    if (cpu.opcode_low == 0xED) throw QuitTrap{};
    cpu.image.bytes[cpu.image.reg_w(kA0)] = cpu.opcode_low;
  }
  [[noreturn]] void abort(std::string_view) override { throw Aborted{}; }
};

// Random code where the address registers and the stack point into it, so that stores and
// pushes rewrite instructions that have run; now and then at the image's ends, where
// instructions wrap or lie among the registers.
TEST(DecodedCore, RandomProgramsRunAsOnTheReference) {
  static TestCpu reference, decoded;
  WritingHost host_a, host_b;
  reference.cpu.host = &host_a;
  decoded.cpu.host = &host_b;
  std::mt19937 random(77);
  for (auto& b : reference.cpu.image.bytes) b = static_cast<uint8_t>(random());
  decoded.cpu.image = reference.cpu.image;
  const CallParameters calls = {
      .CallCommonTarget = 0x4010, .CallThreshold = 0x0400, .CallTableBase = 0x40F0};
  reference.cpu.calls = decoded.cpu.calls = calls;
  char what[48];
  for (int program = 0; program < 2000; ++program) {
    const int place = program % 20;
    const uint16_t code = place == 0 ? 0xFFE0 : place == 1 ? 0x0004 : 0x4000;
    for (int i = 0; i < 128; ++i) {
      reference.cpu.image.write16(static_cast<uint16_t>(code + 2 * i),
                                  static_cast<uint16_t>(random()));
    }
    for (int k = 0; k < 16; ++k) {
      const uint32_t value = k < 8 ? static_cast<uint32_t>(random())
                                   : 0x3FC0 + static_cast<uint32_t>(random() % 0x180);
      reference.cpu.image.set_reg(k, value);
    }
    decoded.cpu.image = reference.cpu.image;
    reference.cpu.ccr = decoded.cpu.ccr = static_cast<uint8_t>(random());
    // Twice from the same start, so that the second pass meets the decoded entries; then
    // once more with the decoded core running the same instructions in one call.
    const uint16_t start = static_cast<uint16_t>(code + 2 * (random() % 64));
    for (int pass = 0; pass < 2; ++pass) {
      reference.cpu.pc = decoded.cpu.pc = start;
      for (int i = 0; i < 40; ++i) {
        std::snprintf(what, sizeof what, "program %d pass %d step %d", program, pass, i);
        if (!step_both(reference, decoded, what, true)) break;
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
    reference.cpu.pc = decoded.cpu.pc = start;
    int steps = 0;
    Ending a = Ending::Normal;
    while (steps < 40 && a == Ending::Normal) {
      a = run(reference, Core::Reference, 1);
      ++steps;
    }
    const Ending b = run(decoded, Core::Decoded, steps);
    std::snprintf(what, sizeof what, "program %d in one run of %d", program, steps);
    EXPECT_EQ(a, b) << what;
    expect_same_state(reference.cpu, decoded.cpu, what);
    expect_same_memory(reference.cpu, decoded.cpu, what);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace ruvo::testing
