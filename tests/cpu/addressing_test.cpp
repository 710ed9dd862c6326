// Operand addressing through assembled programs.
#include <gtest/gtest.h>

#include "cpu_test_support.h"

namespace ruvo::testing {
namespace {

class Addressing : public ::testing::Test {
 protected:
  void SetUp() override { t.load(ADDRESSING_PROGRAM); }
  TestCpu t;
};

// The registers are part of the memory image, high byte first: D0 occupies addresses 0 to 3 and D1
// addresses 4 to 7. A long stored at address 0 therefore replaces D0, and a byte stored at address
// 7 changes only the low byte of D1.
TEST_F(Addressing, Modes) {
  // Effective addresses are computed modulo 65536. In index_address_long_negative the low words
  // 0x1000 and 0xFFF0 add up to 0x0FF0, and a displacement of -2 gives 0x0FEE; the high words play
  // no part. A computed address also clears the high word of its register, as in 0x00030010 + 8 =
  // 0x00000018, whereas LEA without a displacement copies all 32 bits. Byte accesses through A7
  // step by 2, not 1.
  const Case cases[] = {
      {.name = "move_b_to_predec_a7",
       .registers_in = {{kD0, 0x12}, {kA7, 0x1000}},
       .registers_out = {{kA7, 0x0FFE}},
       .memory_out = {{0x0FFE, {0x12}}}},
      {.name = "move_b_from_postinc_a7",
       .registers_in = {{kA7, 0x1000}},
       .memory_in = {{0x1000, {0x77}}},
       .registers_out = {{kD0, 0x77}, {kA7, 0x1002}}},
      {.name = "move_l_postinc_to_postinc",
       .registers_in = {{kA0, 0x2000}},
       .memory_in = {{0x2000, {0x11, 0x22, 0x33, 0x44}}},
       .registers_out = {{kA0, 0x2008}},
       .memory_out = {{0x2004, {0x11, 0x22, 0x33, 0x44}}}},
      {.name = "predec_wraps",
       .registers_in = {{kA1, 0x00010000}},
       .memory_in = {{0xFFFE, {0xAB, 0xCD}}},
       .registers_out = {{kA1, 0x0000FFFE}, {kD0, 0xABCD}}},
      {.name = "d16_negative_wraps",
       .registers_in = {{kA0, 0x0010}},
       .memory_in = {{0xFFF0, {0x5A}}},
       .registers_out = {{kD0, 0x5A}}},
      // The word at 0xFFFF ends with the byte at 0x0000, the high byte of D0.
      {.name = "abs_w_word_at_ffff",
       .registers_in = {{kD0, 0x34000000}},
       .memory_in = {{0xFFFF, {0x12}}},
       .registers_out = {{kD1, 0x1234}}},
      {.name = "abs_l_high_word_ignored",
       .memory_in = {{0x2000, {1, 2, 3, 4}}},
       .registers_out = {{kD0, 0x01020304}}},
      {.name = "long_at_odd_address",
       .memory_in = {{0x1001, {0xDE, 0xAD, 0xBE, 0xEF}}},
       .registers_out = {{kD0, 0xDEADBEEF}}},
      {.name = "index_data_low_word",
       .registers_in = {{kA0, 0x1000}, {kD1, 0x00050010}},
       .memory_in = {{0x1012, {0x99}}},
       .registers_out = {{kD0, 0x99}}},
      {.name = "index_address_long_negative",
       .registers_in = {{kA0, 0x00031000}, {kA1, 0x7777FFF0}},
       .memory_in = {{0x0FEE, {0x42}}},
       .registers_out = {{kD0, 0x42}}},
      {.name = "pc_relative", .registers_out = {{kD0, 0x1234}}},
      {.name = "pc_indexed", .registers_in = {{kD1, 4}}, .registers_out = {{kD0, 0x3333}}},
      {.name = "move_l_to_address_0_is_d0", .registers_out = {{kD0, 0x11223344}}},
      {.name = "move_b_to_address_7_is_d1_low",
       .registers_in = {{kD1, 0x55667788}},
       .registers_out = {{kD1, 0x556677AB}}},
      {.name = "lea_abs_w_8000",
       .registers_in = {{kA0, 0x12345678}},
       .registers_out = {{kA0, 0x00008000}}},
      {.name = "lea_negative_d16",
       .registers_in = {{kA0, 2}},
       .registers_out = {{kA0, 0x0000FFFE}}},
      {.name = "lea_keeps_high_word",
       .registers_in = {{kA0, 0x00051234}},
       .registers_out = {{kA1, 0x00051234}}},
      {.name = "lea_d16_clears_high_word",
       .registers_in = {{kA0, 0x00030010}},
       .registers_out = {{kA1, 0x00000018}}},
  };
  for (const Case& c : cases) t.run_case(c);
}

TEST_F(Addressing, WritesReachTheInstructionStream) {
  // move.w d0,(abs.W) whose address word points at the following word.
  const uint16_t start = t.entry("write_to_immediate_changes_code");
  t.cpu.image.write16(static_cast<uint16_t>(start + 4), static_cast<uint16_t>(start + 6));
  t.cpu.image.set_reg(kD0, 0xA0ED);  // the quit trap, written over the next instruction
  // Until the move stores the trap here, this word is a NOP. A processor that had fetched ahead
  // would run the NOP and miss the quit trap; ending at start + 8, just past the trap, shows that
  // the new word was read.
  t.cpu.image.write16(static_cast<uint16_t>(start + 6), 0x4E71);
  t.cpu.pc = start;
  ASSERT_TRUE(t.run_until_quit(10));
  EXPECT_EQ(t.cpu.pc, start + 8);
}

TEST_F(Addressing, ModeSevenRegisterFiveAbortsAfterTheSourceWords) {
  const uint16_t start = t.entry("dubious_moth_after_source_words");
  t.cpu.pc = start;
  // A try block is used because both the message and the pc at the moment of the abort matter.
  try {
    t.run_until_quit(10);
    FAIL() << "no abort";
  } catch (const Aborted& a) {
    EXPECT_EQ(a.message, "Dubious moth, exec aborted.\r$");
    // The opcode and one source word have been consumed, four bytes in all. Refusing the
    // destination before reading the source would leave pc at start + 2.
    EXPECT_EQ(t.cpu.pc, start + 4);
  }
}

TEST(Addressing67, EveryUndefinedModeSevenAborts) {
  // The low six bits of each opcode are 0x3D, 0x3E or 0x3F: mode 7 with register 5, 6 or 7. MOVE,
  // NEG, ADD and a compact opcode are included, so the refusal has to hold across instruction
  // groups.
  for (uint16_t opcode : {0x303D, 0x303E, 0x303F, 0x447D, 0xD07E, 0xA63F}) {
    TestCpu t;
    t.cpu.image.write16(0x40, opcode);
    EXPECT_THROW(fetch_and_dispatch(t.cpu), Aborted) << std::hex << opcode;
  }
}

}  // namespace
}  // namespace ruvo::testing
