// The DispatchTable against the table of opcode groups.
#include "cpu/dispatch.h"

#include <gtest/gtest.h>

namespace ruvo {
namespace {

TEST(DispatchTable, EveryGroupReachesItsFamily) {
  using F = HandlerFamily;
  struct Range {
    unsigned first, last;  // high bytes, both even
    F family;
  };
  const Range ranges[] = {
      {0x00, 0x00, F::OriOrBitDynamic},
      {0x02, 0x02, F::AndiOrBitDynamic},
      {0x04, 0x04, F::SubiOrBitDynamic},
      {0x06, 0x06, F::AddiOrBitDynamic},
      {0x08, 0x08, F::BitStaticOrDynamic},
      {0x0A, 0x0A, F::EoriOrBitDynamic},
      {0x0C, 0x0C, F::CmpiOrBitDynamic},
      {0x0E, 0x0E, F::BitDynamic},
      {0x10, 0x1E, F::MoveByte},
      {0x20, 0x2E, F::MoveLong},
      {0x30, 0x3E, F::MoveWord},
      {0x40, 0x40, F::Lea},
      {0x42, 0x42, F::ClrOrLea},
      {0x44, 0x44, F::NegOrMoveToCcrOrLea},
      {0x46, 0x46, F::NotOrLea},
      {0x48, 0x48, F::SwapPeaExtMovemOrLea},
      {0x4A, 0x4A, F::NoOperationOrLea},
      {0x4C, 0x4C, F::MovemLoadOrLea},
      {0x4E, 0x4E, F::JsrJmpRtsOrLea},
      {0x50, 0x5E, F::Quick},
      {0x60, 0x60, F::BraOrBsr},
      {0x62, 0x6E, F::Bcc},
      {0x70, 0x7E, F::Moveq},
      {0x80, 0x8E, F::Or},
      {0x90, 0x9E, F::Sub},
      {0xA0, 0xA0, F::ServiceTrap},
      {0xA2, 0xA2, F::CompactRts},
      {0xA4, 0xA4, F::CompactBsr},
      {0xA6, 0xA6, F::CompactTst},
      {0xA8, 0xA8, F::CompactMovemStore},
      {0xAA, 0xAA, F::CompactMovemLoad},
      {0xAC, 0xAE, F::ServiceTrap},
      {0xB0, 0xBE, F::CmpEor},
      {0xC0, 0xCE, F::AndExg},
      {0xD0, 0xDE, F::Add},
      {0xE0, 0xE6, F::ShiftRegisterOrMemory},
      {0xE8, 0xEE, F::ShiftRegister},
      {0xF0, 0xFE, F::CompactCall},
  };
  int covered = 0;
  for (const Range& r : ranges) {
    for (unsigned h = r.first; h <= r.last; h += 2) {
      EXPECT_EQ(kDispatchTable[h >> 1], r.family) << std::hex << h;
      ++covered;
    }
  }
  EXPECT_EQ(covered, 128);
}

}  // namespace
}  // namespace ruvo
