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
      if (r.handler) {
        EXPECT_EQ(entry, r.handler) << std::hex << h;
      }
      ++covered;
    }
  }
  EXPECT_EQ(covered, 128);
}

}  // namespace
}  // namespace ruvo
