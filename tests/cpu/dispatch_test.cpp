// The DispatchTable against the table of opcode groups.
#include <gtest/gtest.h>

#include "cpu/dispatch_table.h"
#include "cpu/handlers.h"

namespace ruvo {
namespace {

TEST(DispatchTable, EveryGroupReachesItsHandler) {
  struct Range {
    unsigned first, last;  // high bytes, both even
    Handler handler;       // nullptr: an entry shared by two families, told apart by bit 8
  };
  // The table has one entry for two neighbouring high bytes, so the ranges advance by 2: 0x60 and
  // 0x61 both use entry 0x30. A handler that serves only one of the two cannot be named here.
  const Range ranges[] = {
      {0x00, 0x0C, nullptr},
      {0x0E, 0x0E, bit_operation_dynamic},
      {0x10, 0x1E, move_byte},
      {0x20, 0x2E, move_long},
      {0x30, 0x3E, move_word},
      {0x40, 0x40, lea},
      {0x42, 0x4E, nullptr},
      {0x50, 0x5E, quick_group},
      {0x60, 0x60, nullptr},
      {0x62, 0x6E, bcc},
      {0x70, 0x7E, moveq},
      {0x80, 0x8E, or_group},
      {0x90, 0x9E, sub_group},
      {0xA0, 0xA0, service_trap_opcode},
      {0xA2, 0xA2, compact_rts},
      {0xA4, 0xA4, bsr},
      {0xA6, 0xA6, compact_tst},
      {0xA8, 0xA8, compact_movem_store},
      {0xAA, 0xAA, compact_movem_load},
      {0xAC, 0xAE, service_trap_opcode},
      {0xB0, 0xBE, cmp_eor_group},
      {0xC0, 0xCE, and_exg_group},
      {0xD0, 0xDE, add_group},
      {0xE0, 0xE6, shift_register_or_memory},
      {0xE8, 0xEE, shift_register},
      {0xF0, 0xFE, compact_call},
  };
  int covered = 0;
  for (const Range& r : ranges) {
    for (unsigned h = r.first; h <= r.last; h += 2) {
      const Handler entry = kDispatchTable[h >> 1];
      ASSERT_NE(entry, nullptr) << std::hex << h;
      // Shared entries are checked only for being present.
      if (r.handler) {
        EXPECT_EQ(entry, r.handler) << std::hex << h;
      }
      ++covered;
    }
  }
  // 256 high bytes in pairs make 128 entries, so a row left out of the ranges changes the count.
  EXPECT_EQ(covered, 128);
}

}  // namespace
}  // namespace ruvo

#include <random>

#include "cpu/opcode_table.h"
#include "cpu_test_support.h"

namespace ruvo::testing {
namespace {

// Runs one instruction through the given handler, as fetch_and_dispatch does.
int run_with(Processor& cpu, Handler handler) {
  // The handler finds its opcode in these two fields, so they are set before the call. It receives
  // the address after the opcode word and returns the next PC.
  cpu.opcode_high = cpu.image.read8(cpu.pc);
  cpu.opcode_low = cpu.image.read8(static_cast<uint16_t>(cpu.pc + 1));
  try {
    cpu.pc = handler(cpu, static_cast<uint16_t>(cpu.pc + 2));
  } catch (const QuitTrap&) {
    // The endings become numbers so that the test can compare them: 0 normal, 1 quit trap, 2
    // abort. On a throw the assignment to PC does not happen.
    return 1;
  } catch (const Aborted&) {
    return 2;
  }
  return 0;
}

// Both processors get the same registers, code words, flags and PC before each opcode. The rest of
// memory is filled once and carries over from one opcode to the next.
TEST(OpcodeTable, EveryOpcodeRunsAsItsGroupHandler) {
  static TestCpu specialized, group;
  std::mt19937 random(2024);
  for (auto& b : specialized.cpu.image.bytes) b = static_cast<uint8_t>(random());
  group.cpu.image = specialized.cpu.image;
  constexpr uint16_t kCode = 0x1000;
  for (uint32_t opcode = 0; opcode <= 0xFFFF; ++opcode) {
    for (int k = 0; k < 16; ++k) {
      const uint32_t value = static_cast<uint32_t>(random());
      specialized.cpu.image.set_reg(k, value);
      group.cpu.image.set_reg(k, value);
    }
    // The opcode comes first, then four random words for the handler to use as extension words.
    for (int i = 0; i < 5; ++i) {
      const uint16_t word =
          i == 0 ? static_cast<uint16_t>(opcode) : static_cast<uint16_t>(random());
      specialized.cpu.image.write16(static_cast<uint16_t>(kCode + 2 * i), word);
      group.cpu.image.write16(static_cast<uint16_t>(kCode + 2 * i), word);
    }
    specialized.cpu.ccr = group.cpu.ccr = static_cast<uint8_t>(random());
    specialized.cpu.pc = group.cpu.pc = kCode;
    const int a = run_with(specialized.cpu, kOpcodeTable[opcode]);
    // For opcode 0x6100 the high byte 0x61 shifts down to entry 0x30.
    const int b = run_with(group.cpu, kDispatchTable[opcode >> 8 >> 1]);
    ASSERT_EQ(a, b) << std::hex << opcode;
    ASSERT_EQ(specialized.cpu.pc, group.cpu.pc) << std::hex << opcode;
    ASSERT_EQ(specialized.cpu.ccr, group.cpu.ccr) << std::hex << opcode;
    // The whole image is compared once in 256 opcodes to save time, so a difference reported at
    // 0x12FF may come from an opcode as early as 0x1200.
    if ((opcode & 0xFF) == 0xFF) {
      ASSERT_TRUE(specialized.cpu.image.bytes == group.cpu.image.bytes) << std::hex << opcode;
    }
  }
}

}  // namespace
}  // namespace ruvo::testing
