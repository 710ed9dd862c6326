// Branches, conditions, Scc, DBcc and the compact opcodes.
#include <gtest/gtest.h>

#include <array>

#include "cpu/conditions.h"
#include "cpu/operand.h"
#include "cpu_test_support.h"

namespace ruvo::testing {
namespace {

// Short aliases that let the cases below combine flags as in X | C.
constexpr uint8_t X = kFlagX, N = kFlagN, Z = kFlagZ, V = kFlagV, C = kFlagC;

class Branches : public ::testing::Test {
 protected:
  void SetUp() override { t.load(BRANCHES_PROGRAM); }
  TestCpu t;
};

// Every Bcc against every combination of N, Z, V and C (X too), through MOVE to CCR.
TEST_F(Branches, ConditionsReadOnlyNZC) {
  struct Row {
    const char* name;
    // Predicts the branch from three flags. V has no parameter because no condition here depends
    // on it.
    bool (*taken)(bool n, bool z, bool c);
  };
  // The signed conditions act as if V were clear: bge looks at N alone, where a 68000 compares N
  // with V. bvc and bvs are both never taken, so they are not opposites of each other here.
  const Row rows[] = {
      {"bhi", [](bool, bool z, bool c) { return !c && !z; }},
      {"bls", [](bool, bool z, bool c) { return c || z; }},
      {"bcc", [](bool, bool, bool c) { return !c; }},
      {"bcs", [](bool, bool, bool c) { return c; }},
      {"bne", [](bool, bool z, bool) { return !z; }},
      {"beq", [](bool, bool z, bool) { return z; }},
      {"bvc", [](bool, bool, bool) { return false; }},
      {"bvs", [](bool, bool, bool) { return false; }},
      {"bpl", [](bool n, bool, bool) { return !n; }},
      {"bmi", [](bool n, bool, bool) { return n; }},
      {"bge", [](bool n, bool, bool) { return !n; }},
      {"blt", [](bool n, bool, bool) { return n; }},
      {"bgt", [](bool n, bool z, bool) { return !n && !z; }},
      {"ble", [](bool n, bool z, bool) { return n || z; }},
  };
  for (const Row& row : rows) {
    // Thirty-two values cover every setting of the five flags, including X and V, which must make
    // no difference to the outcome.
    for (uint32_t ccr = 0; ccr < 32; ++ccr) {
      const bool taken = row.taken(ccr & N, ccr & Z, ccr & C);
      SCOPED_TRACE(ccr);
      // Not taken, D0 stays 0 and the flags are still those loaded from D1, which shows that the
      // branch itself alters none. The taken path puts 1 in D0 and ends with all five flags clear.
      t.run_case({.name = row.name,
                  .registers_in = {{kD1, ccr}},
                  .registers_out = {{kD0, taken ? 1u : 0u}},
                  .ccr_out = static_cast<int>(taken ? 0 : ccr)});
    }
  }
  // Conditions 0 and 1 are always true and always false. No Bcc can reach them, because those two
  // encodings are BRA and BSR, so they are called directly.
  EXPECT_TRUE(test_condition(0, 0));
  EXPECT_FALSE(test_condition(1, 0x1F));
}

TEST_F(Branches, LoopsAndSets) {
  // In dbf_counts_low_word, D1 = 9 means the loop branched and 7 means the count ran out:
  // 0x00050000 becomes 0x0005FFFF and falls through, with the high word untouched. dbeq with Z set
  // leaves the counter alone, while dbvc counts even with V clear, since its condition never
  // holds. Scc writes one byte, 0xFF or 0x00, and keeps the flags.
  const Case cases[] = {
      {.name = "bne_word_not_taken", .ccr_in = Z, .registers_out = {{kD0, 2}}},
      {.name = "bra_word", .registers_out = {{kD0, 0}}},
      {.name = "dbf_counts_low_word",
       .registers_in = {{kD0, 0x00050000}},
       .registers_out = {{kD0, 0x0005FFFF}, {kD1, 7}}},
      {.name = "dbf_counts_low_word",
       .registers_in = {{kD0, 3}},
       .registers_out = {{kD0, 2}, {kD1, 9}}},
      {.name = "dbf_counts_low_word",  // the low byte borrows from the high byte
       .registers_in = {{kD0, 0x00120100}},
       .registers_out = {{kD0, 0x001200FF}, {kD1, 9}}},
      {.name = "dbeq_true_falls_through",
       .registers_in = {{kD0, 3}},
       .ccr_in = Z,
       .registers_out = {{kD0, 3}, {kD1, 0}}},
      {.name = "dbvc_always_counts",
       .registers_in = {{kD0, 3}},
       .registers_out = {{kD0, 2}, {kD1, 9}}},
      {.name = "dbra_loop", .registers_out = {{kD0, 0xFFFF}, {kD1, 5}}},
      {.name = "seq_register",
       .registers_in = {{kD0, 0x12345678}},
       .ccr_in = Z,
       .registers_out = {{kD0, 0x123456FF}},
       .ccr_out = Z},
      {.name = "sne_predecrement",
       .registers_in = {{kA0, 0x3001}},
       .memory_in = {{0x3000, {0x55}}},
       .ccr_in = Z,
       .registers_out = {{kA0, 0x3000}},
       .memory_out = {{0x3000, {0x00}}}},
      {.name = "sf_memory",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0x55}}},
       .memory_out = {{0x3000, {0x00}}}},
  };
  for (const Case& c : cases) t.run_case(c);
}

TEST_F(Branches, BsrPushesTheAddressAfterItsDisplacement) {
  const uint16_t start = t.entry("bsr_word_and_byte");
  t.cpu.image.set_reg(kA7, 0x2000);
  t.cpu.pc = start;
  ASSERT_TRUE(t.run_until_quit(20));
  // bsr.w at start returns to start + 4; bsr.s at start + 4 returns to start + 6.
  EXPECT_EQ(t.cpu.image.reg(kD2), (start + 4u) + (start + 6u));
  // Both calls have returned, so both pushes must have been popped; a missing return would leave
  // A7 four bytes lower.
  EXPECT_EQ(t.cpu.image.reg(kA7), 0x2000u);
}

// Branches placed at chosen addresses, written as words.
struct Placed {
  uint16_t address;
  std::vector<uint16_t> words;
  uint8_t ccr;
  // The pc after a single instruction, which lets a branch to itself be tested without looping.
  uint16_t pc_after;
};

TEST(BranchPlacement, TargetsAreTakenModulo65536) {
  // Displacements count from the address after the opcode: 0x1002 - 2 is 0x1000, and 0xFFF0 + 2 +
  // 0x20 wraps to 0x0012. A low byte of 0 means that a displacement word follows, which an untaken
  // branch must skip. 0xFF is an ordinary -1 and not a marker for a long displacement, and the odd
  // target it gives is accepted.
  const Placed cases[] = {
      {0x1000, {0x60FE}, 0, 0x1000},          // BRA to itself
      {0x1000, {0x67FF}, Z, 0x1001},          // BEQ.S -1, taken: opcode + 1
      {0xFFF0, {0x6020}, 0, 0x0012},          // BRA past the end wraps
      {0x1000, {0x6600, 0x0100}, Z, 0x1004},  // BNE.W not taken
      {0x1000, {0x6700, 0xFFFE}, Z, 0x1000},  // BEQ.W -2, taken
  };
  for (const Placed& p : cases) {
    TestCpu t;
    for (size_t i = 0; i < p.words.size(); ++i) {
      t.cpu.image.write16(static_cast<uint16_t>(p.address + 2 * i), p.words[i]);
    }
    t.cpu.pc = p.address;
    t.cpu.ccr = p.ccr;
    fetch_and_dispatch(t.cpu);
    EXPECT_EQ(t.cpu.pc, p.pc_after) << std::hex << p.words[0];
  }
}

// BSR pushes before it reads its displacement word: with A7 = 0x1006 the push stores
// 00 00 10 04 over 0x1002-0x1005, so the word displacement has become 0.
TEST(BranchPlacement, BsrReadsItsDisplacementAfterThePush) {
  for (uint16_t opcode : {0x6100, 0xA400}) {
    TestCpu t;
    t.cpu.image.write16(0x1000, opcode);
    t.cpu.image.write16(0x1002, 0x0100);
    // Both the standard and the compact BSR have a low byte of 0 here and so take a displacement
    // word. Reading 0x0100 before the push would lead to 0x1102, but the overwritten word gives
    // 0x1002 + 0.
    t.cpu.image.set_reg(kA7, 0x1006);
    t.cpu.pc = 0x1000;
    fetch_and_dispatch(t.cpu);
    EXPECT_EQ(t.cpu.pc, 0x1002) << std::hex << opcode;
    EXPECT_EQ(t.cpu.image.read32(0x1002), 0x00001004u);
  }
}

// Compact TST clears X along with V and C, unlike the 68000 instruction: X | C with a zero operand
// ends as Z alone. The byte form ignores the 0x12 above the low byte of D0, and the six-byte form
// must see the 1 in its last byte, which a long test would miss.
TEST(Extension, CompactOpcodes) {
  TestCpu t;
  t.load(EXTENSION_PROGRAM);
  // In compact_movem_store_long, D0 and A7 are stored together, and the saved A7 is 0x1000, its
  // value before the decrement to 0x0FF8. Word loads are sign-extended, so 0x8001 becomes
  // 0xFFFF8001. The base may be a data register, which is advanced like an address register.
  const Case cases[] = {
      {.name = "compact_rts",
       .registers_in = {{kA7, 0x2000}},
       .registers_out = {{kD0, 0}, {kA7, 0x2000}}},
      {.name = "compact_tst_b_d0", .registers_in = {{kD0, 0x1200}}, .ccr_in = X | C, .ccr_out = Z},
      {.name = "compact_tst_w_negative",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0x80, 0x00}}},
       .ccr_out = N},
      {.name = "compact_tst_w_negative",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0x00, 0x00}}},
       .ccr_in = X | V | C,
       .ccr_out = Z},
      {.name = "compact_tst_l_postincrement",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0, 0, 0, 1}}},
       .registers_out = {{kA0, 0x3004}},
       .ccr_out = 0},
      {.name = "compact_tst_6_bytes",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0, 0, 0, 0, 0, 1}}},
       .ccr_out = 0},
      {.name = "compact_movem_store_long",
       .registers_in = {{kD0, 0xCAFEF00D}, {kA7, 0x1000}},
       .registers_out = {{kA7, 0x0FF8}},
       .memory_out = {{0x0FF8, {0xCA, 0xFE, 0xF0, 0x0D, 0x00, 0x00, 0x10, 0x00}}}},
      {.name = "compact_movem_store_word",
       .registers_in = {{kD1, 0x12345678}, {kA0, 0x3002}},
       .registers_out = {{kA0, 0x3000}},
       .memory_out = {{0x3000, {0x56, 0x78}}}},
      {.name = "compact_movem_load_long",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0, 0, 0, 1, 0, 0, 0, 2}}},
       .registers_out = {{kD1, 1}, {kD2, 2}, {kA0, 0x3008}}},
      {.name = "compact_movem_load_word_data_base",
       .registers_in = {{kD3, 0x3000}},
       .memory_in = {{0x3000, {0x80, 0x01}}},
       .registers_out = {{kD0, 0xFFFF8001}, {kD3, 0x3002}}},
  };
  for (const Case& c : cases) t.run_case(c);
}

TEST(Extension, CompactBsrPushesItsReturnAddress) {
  TestCpu t;
  t.load(EXTENSION_PROGRAM);
  for (const char* name : {"compact_bsr_byte", "compact_bsr_word"}) {
    const uint16_t start = t.entry(name);
    t.cpu.pc = start;
    ASSERT_TRUE(t.run_until_quit(10)) << name;
    // The names are compared as strings, because comparing the pointers would not compare the
    // text. The word form is two bytes longer, so its return address is start + 4 instead of start
    // + 2.
    const bool word = std::string(name) == "compact_bsr_word";
    EXPECT_EQ(t.cpu.image.reg(kD0), start + (word ? 4u : 2u)) << name;
  }
}

TEST(Extension, EveryTrapHighByteReachesTheServiceTrap) {
  TestCpu t;
  t.load(EXTENSION_PROGRAM);
  t.cpu.pc = t.entry("traps");
  ASSERT_TRUE(t.run_until_quit(10));
  // Traps are recorded with their full opcode word and in order. The quit trap is recorded too,
  // before it ends the run.
  EXPECT_EQ(t.host.traps, (std::vector<uint16_t>{0xA1E9, 0xACE9, 0xAFE9, 0xA000, 0xA0ED}));
}

// The compact calls of the call-table example: table base 0x8000, threshold 0x0100.
TEST(Extension, CompactCallsThroughTheTable) {
  struct Row {
    uint16_t opcode;
    uint16_t pc_after;
    bool pushes;
  };
  // The low eleven bits are n and bit 11 is j. Entries run upwards as n falls, at 0x8000 + 2 *
  // (0x7FF - n), and each holds an offset from its own address: 0x8002 - 0x10 is 0x7FF2. 0xF0FF
  // has n = 0x0FF, one below the threshold, so it goes to the common routine. 0xF800 pushes a
  // return address there although its j is 1.
  const Row rows[] = {
      {0xF7FF, 0x8010, true},   // n = 0x7FF: entry at 0x8000
      {0xFFFF, 0x8010, false},  // j = 1: a jump
      {0xF7FE, 0x7FF2, true},   // n = 0x7FE: entry at 0x8002, offset -0x10
      {0xF800, 0x4444, true},   // below the threshold: the common routine, j not examined
      {0xF0FF, 0x4444, true},
  };
  for (const Row& row : rows) {
    TestCpu t;
    t.cpu.calls = {.CallCommonTarget = 0x4444, .CallThreshold = 0x0100, .CallTableBase = 0x8000};
    t.cpu.image.write16(0x8000, 0x0010);
    t.cpu.image.write16(0x8002, 0xFFF0);
    t.cpu.image.write16(0x1000, row.opcode);
    t.cpu.image.set_reg(kA7, 0x2000);
    t.cpu.pc = 0x1000;
    fetch_and_dispatch(t.cpu);
    SCOPED_TRACE(row.opcode);
    EXPECT_EQ(t.cpu.pc, row.pc_after);
    EXPECT_EQ(t.cpu.image.reg(kA7), row.pushes ? 0x1FFCu : 0x2000u);
    // These calls are a single word, so the return address is 0x1002. A jump must leave the stack
    // as it was.
    if (row.pushes) {
      EXPECT_EQ(t.cpu.image.read32(0x1FFC), 0x00001002u);
    }
  }
}

TEST(Extension, CompactBsrToItselfPushesEachTime) {
  TestCpu t;
  // The displacement byte 0xFE is -2, which leads from 0x1002 back to 0x1000. Nothing returns, so
  // three steps leave three addresses of four bytes on the stack.
  t.cpu.image.write16(0x1000, 0xA4FE);
  t.cpu.image.set_reg(kA7, 0x2000);
  t.cpu.pc = 0x1000;
  for (int i = 0; i < 3; ++i) fetch_and_dispatch(t.cpu);
  EXPECT_EQ(t.cpu.pc, 0x1000);
  EXPECT_EQ(t.cpu.image.reg(kA7), 0x2000u - 12);
}

}  // namespace
}  // namespace ruvo::testing

namespace ruvo::testing {
namespace {

TEST(Run, StartsAt0040WithTheStackAtFFEF) {
  TestCpu t;
  t.cpu.image.write16(0x40, 0x6100);  // bsr.w to 0x0044, returning to 0x0044
  t.cpu.image.write16(0x42, 0x0002);
  t.cpu.image.write16(0x44, 0xA0ED);
  // Resetting the registers must leave the words from 0x40 onwards alone, since the program is
  // already in place.
  t.cpu.reset_registers();
  EXPECT_TRUE(t.run_until_quit(10));
  // One four-byte push from 0xFFEF gives 0xFFEB. The odd stack address is allowed.
  EXPECT_EQ(t.cpu.image.reg(kA7), 0xFFEBu);
  EXPECT_EQ(t.cpu.image.read32(0xFFEB), 0x00000044u);
}

// A host whose pump ends the run.
class PumpStops final : public ProcessorHost {
 public:
  void service_trap(Processor&) override {}
  [[noreturn]] void abort(std::string_view) override { throw Aborted{}; }
  // Throwing is the way out of run here, since the program it is given never ends.
  void pump() override { throw QuitTrap{}; }
};

TEST(Run, PumpsTheHostDuringALongComputation) {
  Processor cpu;
  PumpStops host;
  cpu.host = &host;
  cpu.reset_registers();
  cpu.image.write16(0x40, 0x60FE);  // bra to itself
  EXPECT_THROW(run(cpu), QuitTrap);
  // The first pump comes after exactly this many instructions, neither earlier nor later.
  EXPECT_EQ(cpu.instructions, kInstructionsPerPump);
  EXPECT_EQ(cpu.pc, 0x40);
}

// A host whose traps return from the routine that called them, as services do; the quit trap
// ends the run, and so does the first pump (a run gone astray).
class ReturningHost final : public ProcessorHost {
 public:
  void service_trap(Processor& cpu) override {
    if (cpu.opcode_low == 0xED) throw QuitTrap{};
    // Pops the address pushed by the calling bsr into pc, so run must carry on from there and not
    // from the word after the trap.
    return_from_subroutine(cpu);
  }
  [[noreturn]] void abort(std::string_view) override { throw Aborted{}; }
  void pump() override { throw Aborted{}; }
};

TEST(Run, GoesOnWhereATrapMovedPc) {
  Processor cpu;
  ReturningHost host;
  cpu.host = &host;
  cpu.reset_registers();
  cpu.image.write16(0x40, 0x6100);  // bsr.w to 0x0048, returning to 0x0044
  cpu.image.write16(0x42, 0x0006);
  cpu.image.write16(0x44, 0xA0ED);
  cpu.image.write16(0x48, 0xA0E5);  // a trap that returns
  // The bsr goes to 0x48 and the trap there returns to 0x44, where the quit trap ends the run. If
  // run kept its own copy of pc across the trap, it would go on at 0x4A. A7 is back at 0xFFEF
  // because the trap popped what the bsr had pushed.
  EXPECT_THROW(run(cpu), QuitTrap);
  EXPECT_EQ(cpu.pc, 0x46);  // past the quit trap
  EXPECT_EQ(cpu.image.reg(kA7), 0xFFEFu);
}

}  // namespace
}  // namespace ruvo::testing
