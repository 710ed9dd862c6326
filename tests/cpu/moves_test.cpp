// Moves, immediates, bit operations and the line-4 miscellany.
#include <gtest/gtest.h>

#include "cpu_test_support.h"

namespace ruvo::testing {
namespace {

// gtest builds a new fixture for each test, so each starts from a freshly loaded program. Within a
// test the cases share one image, and what a case leaves in memory is still there for the next, so
// a case places the bytes it depends on.
class Moves : public ::testing::Test {
 protected:
  // A fatal failure in load keeps gtest from running the test body.
  void SetUp() override { t.load(MOVES_PROGRAM); }
  TestCpu t;
};

// A case compares the whole flag byte with ccr_out, so a flag left out of the expected set must be
// clear. move_w_zero starts with X, N, V and C and must end with Z alone.
constexpr uint8_t X = kFlagX, N = kFlagN, Z = kFlagZ, V = kFlagV, C = kFlagC;

TEST_F(Moves, MovesAndImmediates) {
  // Word operations must keep the upper half of a data register: subi_w_borrow turns 0xABCD0000
  // into 0xABCDFFFF. Address registers are written whole, so movea_w_sign_extends expects
  // 0xFFFF8000 and leaves all flags as they were. The byte forms of movea expect a full long too,
  // 0xAABBCCDD from memory. Cases without ccr_out do not check the flags.
  const Case cases[] = {
      {.name = "move_w_zero", .ccr_in = X | N | V | C, .ccr_out = Z},
      {.name = "move_b_negative_to_memory",
       .registers_in = {{kA0, 0x3000}},
       .ccr_out = N,
       .memory_out = {{0x3000, {0x80}}}},
      {.name = "movea_w_sign_extends",
       .ccr_in = 0x1F,
       .registers_out = {{kA1, 0xFFFF8000}},
       .ccr_out = 0x1F},
      {.name = "movea_b_register",
       .registers_in = {{kD0, 0x11223344}},
       .registers_out = {{kA1, 0x11223344}}},
      {.name = "movea_b_memory",
       .registers_in = {{kA0, 0x2003}},
       .memory_in = {{0x2000, {0xAA, 0xBB, 0xCC, 0xDD}}},
       .registers_out = {{kA1, 0xAABBCCDD}}},
      {.name = "cmpi_w",
       .registers_in = {{kD0, 3}},
       .ccr_in = X,
       .registers_out = {{kD0, 3}},
       .ccr_out = N | C},
      {.name = "andi_ccr", .ccr_in = 0x1F, .ccr_out = 0x1B},
      {.name = "ori_ccr_then_clr", .ccr_out = Z},
      {.name = "eori_b",
       .registers_in = {{kD0, 0x1234560F}},
       .registers_out = {{kD0, 0x123456F0}},
       .ccr_out = N},
      {.name = "addi_l_carry",
       .registers_in = {{kD0, 0xFFFFFFFF}},
       .registers_out = {{kD0, 0}},
       .ccr_out = Z | C},
      {.name = "subi_w_borrow",
       .registers_in = {{kD0, 0xABCD0000}},
       .registers_out = {{kD0, 0xABCDFFFF}},
       .ccr_out = N | C},
      {.name = "ori_to_sr_is_word_ori_on_immediate", .registers_out = {{kD0, 0x00FF}}},
      {.name = "move_to_ccr", .registers_in = {{kD0, 0}}, .ccr_out = 0xFF},
      {.name = "moveq_negative",
       .ccr_in = X | C,
       .registers_out = {{kD3, 0xFFFFFF80}},
       .ccr_out = N},
      {.name = "moveq_zero",
       .registers_in = {{kD3, 0x12345678}},
       .ccr_in = X | C,
       .registers_out = {{kD3, 0}},
       .ccr_out = Z},
      {.name = "moveq_bit_8_set", .registers_out = {{kD1, 1}}, .ccr_out = 0},
  };
  for (const Case& c : cases) t.run_case(c);
}

TEST_F(Moves, BitOperations) {
  // Z is the inverse of the tested bit before any change, and the other flags stay. Bit 9 of
  // 0x0200 is set, so Z is clear; in 0x0100 it is clear, so Z is set. The bit number wraps at 32
  // for a data register, 35 becoming 3 and giving 8, and at 8 for memory, 11 becoming 3 and
  // turning 0xFF into 0xF7. On the address register 9 sets bit 1, which is 9 modulo 8.
  const Case cases[] = {
      {.name = "btst_9_register", .registers_in = {{kD0, 0x0200}}, .ccr_in = N, .ccr_out = N},
      {.name = "btst_9_register", .registers_in = {{kD0, 0x0100}}, .ccr_in = C, .ccr_out = Z | C},
      {.name = "btst_9_memory",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0x02}}},
       .ccr_in = Z,
       .ccr_out = 0},
      {.name = "bset_3", .ccr_in = X | C, .registers_out = {{kD1, 8}}, .ccr_out = X | Z | C},
      {.name = "bchg_dynamic_register_mod_32",
       .registers_in = {{kD0, 0}, {kD2, 35}},
       .registers_out = {{kD0, 8}},
       .ccr_out = Z},
      {.name = "bclr_dynamic_memory_mod_8",
       .registers_in = {{kA0, 0x3000}, {kD2, 11}},
       .memory_in = {{0x3000, {0xFF}}},
       .ccr_out = 0,
       .memory_out = {{0x3000, {0xF7}}}},
      {.name = "movep_is_bset_on_address_register",
       .registers_in = {{kD0, 9}, {kA1, 0x12340000}},
       .registers_out = {{kA1, 0x12340002}},
       .ccr_out = Z},
      {.name = "moves_is_bit_operation_with_d7",
       .registers_in = {{kD7, 4}},
       .registers_out = {{kD0, 0x10}},
       .ccr_out = Z},
  };
  for (const Case& c : cases) t.run_case(c);
}

TEST_F(Moves, SingleOperandInstructions) {
  // The byte after each cleared or inverted area is a guard: the 4-byte clear must leave the 5,
  // and the 6-byte forms must leave the seventh byte. Negating sets C unless the operand is zero.
  // Swap takes N from the full 32-bit result, so 0x00008000 becomes 0x80000000 with N. A plain
  // (a0) address is pushed whole, 0x00053000, but with a displacement only the low word counts and
  // the pushed long is 0x00003004.
  const Case cases[] = {
      {.name = "neg_w_zero",
       .registers_in = {{kD0, 0x12340000}},
       .registers_out = {{kD0, 0x12340000}},
       .ccr_out = Z},
      {.name = "neg_w_one",
       .registers_in = {{kD0, 1}},
       .registers_out = {{kD0, 0xFFFF}},
       .ccr_out = N | C},
      {.name = "neg_b_ff",
       .registers_in = {{kD0, 0xFF}},
       .registers_out = {{kD0, 1}},
       .ccr_out = C},
      {.name = "not_l",
       .registers_in = {{kD0, 0x0000FFFF}},
       .registers_out = {{kD0, 0xFFFF0000}},
       .ccr_out = N},
      {.name = "clr_l_memory",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {1, 2, 3, 4, 5}}},
       .ccr_in = N | C,
       .ccr_out = Z,
       .memory_out = {{0x3000, {0, 0, 0, 0, 5}}}},
      {.name = "move_from_ccr_is_clr_6_bytes",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {1, 2, 3, 4, 5, 6, 7}}},
       .ccr_out = Z,
       .memory_out = {{0x3000, {0, 0, 0, 0, 0, 0, 7}}}},
      {.name = "move_to_sr_is_not_6_bytes",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x12}}},
       .ccr_out = Z,
       .memory_out = {{0x3000, {0, 0, 0, 0, 0, 0, 0x12}}}},
      {.name = "ext_l",
       .registers_in = {{kD0, 0x00000100}},
       .registers_out = {{kD0, 0x00000100}},
       .ccr_out = 0},
      {.name = "ext_w",
       .registers_in = {{kD0, 0x00000080}},
       .registers_out = {{kD0, 0x0000FF80}},
       .ccr_out = N},
      {.name = "swap_negative",
       .registers_in = {{kD0, 0x00008000}},
       .registers_out = {{kD0, 0x80000000}},
       .ccr_out = N},
      {.name = "swap_positive",
       .registers_in = {{kD0, 0x00000080}},
       .registers_out = {{kD0, 0x00800000}},
       .ccr_out = 0},
      {.name = "nbcd_register_is_swap",
       .registers_in = {{kD1, 0x00010002}},
       .registers_out = {{kD1, 0x00020001}}},
      {.name = "nbcd_memory_is_pea",
       .registers_in = {{kA0, 0x00053000}, {kA7, 0x2000}},
       .registers_out = {{kA7, 0x1FFC}},
       .memory_out = {{0x1FFC, {0x00, 0x05, 0x30, 0x00}}}},
      {.name = "pea_d16",
       .registers_in = {{kA0, 0x00053000}, {kA7, 0x2000}},
       .registers_out = {{kA7, 0x1FFC}},
       .memory_out = {{0x1FFC, {0x00, 0x00, 0x30, 0x04}}}},
      {.name = "negx_is_lea_a0",
       .registers_in = {{kA1, 0x00071234}},
       .registers_out = {{kA0, 0x00071234}}},
      {.name = "chk_is_lea", .registers_in = {{kA1, 0x4321}}, .registers_out = {{kA2, 0x4321}}},
  };
  for (const Case& c : cases) t.run_case(c);
}

TEST_F(Moves, Movem) {
  // The predecrement store writes A7 as it was before the instruction, 0x1000, although it ends at
  // 0x0FF8. When a load includes its own base register, the 8 bytes read are added to the loaded
  // value: 0x5000 becomes 0x5008. In the last case D1 serves as the pointer and moves to 0x3002,
  // while A1 stays at 0x5000.
  const Case cases[] = {
      {.name = "movem_l_d0_a7_predec",
       .registers_in = {{kD0, 0xCAFEF00D}, {kA7, 0x1000}},
       .registers_out = {{kA7, 0x0FF8}},
       .memory_out = {{0x0FF8, {0xCA, 0xFE, 0xF0, 0x0D, 0x00, 0x00, 0x10, 0x00}}}},
      {.name = "movem_w_postinc_sign_extends",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0xFF, 0xFE}}},
       .registers_out = {{kD0, 0xFFFFFFFE}, {kA0, 0x3002}}},
      {.name = "movem_l_postinc_base_selected",
       .registers_in = {{kA0, 0x3000}},
       .memory_in = {{0x3000, {0, 0, 0, 1, 0, 0, 0x50, 0}}},
       .registers_out = {{kD1, 1}, {kA0, 0x5008}}},
      {.name = "movem_store_control_mode_is_predec",
       .registers_in = {{kA0, 0x3004}, {kA7, 0x11223344}},
       .registers_out = {{kA0, 0x3000}},
       .memory_out = {{0x3000, {0x11, 0x22, 0x33, 0x44}}}},
      {.name = "movem_load_other_mode_uses_bits_3_0",
       .registers_in = {{kD1, 0x3000}, {kA1, 0x5000}},
       .memory_in = {{0x3000, {0x12, 0x34}}},
       .registers_out = {{kD2, 0x1234}, {kD1, 0x3002}, {kA1, 0x5000}}},
  };
  for (const Case& c : cases) t.run_case(c);
}

TEST_F(Moves, NoOperationsAndJumps) {
  // run_case clears D0 first, so an expected 0 shows that no instruction on the path left a value
  // there.
  const Case cases[] = {
      {.name = "tst_tas_illegal_are_no_operations",
       .registers_in = {{kD0, 0}},
       .ccr_in = N | C,
       .registers_out = {{kD0, 0}},
       .ccr_out = N | C},
      {.name = "nop", .ccr_in = 0x15, .ccr_out = 0x15},
      {.name = "jmp_absolute", .registers_out = {{kD0, 0}}},
      {.name = "link_a4_is_rts",
       .registers_in = {{kA7, 0x2000}},
       .registers_out = {{kD0, 0}, {kA7, 0x2000}}},
      {.name = "link_a0_is_one_word_no_operation", .registers_out = {{kD0, 5}}},
      {.name = "trap_0_is_no_operation", .ccr_in = Z, .ccr_out = Z},
  };
  for (const Case& c : cases) t.run_case(c);
}

// Written without run_case because the expected return address depends on where the program places
// the case. It runs on the reference core only.
TEST_F(Moves, JsrPushesTheReturnAddressAndRtsComesBack) {
  const uint16_t start = t.entry("jsr_then_rts");
  // The default stack comes from run_case, so this test has to set its own.
  t.cpu.image.set_reg(kA7, 0x2000);
  t.cpu.pc = start;
  ASSERT_TRUE(t.run_until_quit(10));
  const uint32_t return_address = start + 6u;  // after lea (4 bytes) and jsr (a0) (2 bytes)
  EXPECT_EQ(t.cpu.image.reg(kD2), return_address);
  // The long was pushed just below 0x2000. RTS moves A7 back but does not erase it, so it can
  // still be read after the run.
  EXPECT_EQ(t.cpu.image.read32(0x1FFC), return_address);
  EXPECT_EQ(t.cpu.image.reg(kA7), 0x2000u);
}

}  // namespace
}  // namespace ruvo::testing
