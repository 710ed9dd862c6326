// The object-table services over a table of 14-byte records at 0x2000.
#include <gtest/gtest.h>

#include "service_fixture.h"

namespace ruvo::testing {
namespace {

constexpr uint16_t kBase = 0x2000;

class ObjectServices : public ServiceTest {
 protected:
  ObjectServices() { rt().services.ObjectTableBase = kBase; }
  uint16_t record(uint16_t n) const { return static_cast<uint16_t>(kBase + 14 * n); }
  void set_record(uint16_t n, uint8_t barred, uint8_t link, uint16_t parent) {
    image().write8(record(n) + 5, barred);
    image().write8(record(n) + 6, link);
    image().write16(record(n) + 8, parent);
  }
};

TEST_F(ObjectServices, ObjectAddressClearsBitFifteen) {
  image().set_reg(kD0, 0xFFFF8005);
  call(0xA0FE);
  EXPECT_EQ(image().reg(kD0), 0xFFFF0005u);
  EXPECT_EQ(image().reg_w(kA0), kBase + 70);
}

TEST_F(ObjectServices, FindMarkedObject) {
  image().write16(record(6) + 12, 0x4001);
  image().write16(record(8) + 12, 0xC000);  // only bits outside 0x3FFF: not marked
  struct Case {
    uint16_t start, stop;
    bool carry;
    uint16_t result;
  };
  for (const Case c : {Case{9, 2, true, 6}, Case{5, 2, true, 2}, Case{4, 4, true, 4},
                       Case{6, 6, true, 6}, Case{0, 3, false, 1}, Case{5, 0, false, 1}}) {
    image().set_reg_w(kD2, c.start);
    image().set_reg_w(kD4, c.stop);
    rt().cpu.ccr = c.carry ? 0x1E : 0x1F;  // the opposite C, every other flag set
    call(0xA0F2);
    EXPECT_EQ(rt().cpu.ccr, c.carry ? 0x1F : 0x1E) << c.start << "->" << c.stop;
    EXPECT_EQ(image().reg_w(kD2), c.result) << c.start << "->" << c.stop;
  }
}

TEST_F(ObjectServices, FindRootedObject) {
  set_record(5, 0, 1, 3);     // linked to 3 ...
  set_record(3, 0, 0, 0);     // ... which is a root
  set_record(7, 0, 0, 3);     // link kind 0 with a parent fails
  set_record(8, 0, 0x11, 0);  // a root whose link kind has no bit of 0xCC
  set_record(9, 0, 0x04, 0);  // link kind with a failing bit
  set_record(10, 1, 1, 3);    // barred
  set_record(11, 0, 1, 10);   // its parent is barred
  set_record(6, 0, 0, 9);
  set_record(2, 1, 0, 0);
  set_record(1, 1, 0, 0);
  struct Case {
    uint16_t start;
    bool found;
    uint16_t result;
  };
  for (const Case c : {Case{5, true, 5}, Case{0x8005, true, 5}, Case{7, true, 5}, Case{8, true, 8},
                       Case{11, true, 8}, Case{2, false, 1}}) {
    image().set_reg_w(kD0, c.start);
    image().set_reg(kA0, 0x12345678);
    rt().cpu.ccr = c.found ? 0x0B : 0x0F;
    call(0xA0F9);
    EXPECT_EQ(rt().cpu.ccr, c.found ? 0x0F : 0x0B) << c.start;
    EXPECT_EQ(image().reg_w(kD0), c.result) << c.start;
    EXPECT_EQ(image().reg(kA0), 0x12345678u);
  }
}

TEST_F(ObjectServices, FindObjectByKey) {
  image().write8(record(3), 0x21);
  image().write8(record(4), 0x43);  // second key 3 in the low six bits
  image().write8(record(4) + 1, 5);
  image().write8(record(5), 0x04);
  image().write8(record(5) + 1, 5);
  struct Case {
    uint16_t d2, first, end;
    uint8_t selector;
    bool found;
    uint16_t next;
  };
  for (const Case c : {Case{0x0021, 1, 9, 0, true, 4}, Case{0x0099, 1, 9, 0, false, 9},
                       Case{0x0305, 1, 9, 1, true, 5}, Case{0x0405, 5, 9, 1, true, 6},
                       Case{0x0405, 1, 5, 1, false, 5}, Case{0x0021, 3, 3, 0, false, 3}}) {
    image().set_reg_w(kD2, c.d2);
    image().set_reg_w(kD3, c.first);
    image().set_reg_w(kD4, c.end);
    image().set_reg_b(kD5, c.selector);
    image().set_reg_w(kA0, record(c.first));
    rt().cpu.ccr = c.found ? 0x04 : 0x05;
    call(0xA0FA);
    EXPECT_EQ(rt().cpu.ccr, c.found ? 0x05 : 0x04) << std::hex << c.d2;
    EXPECT_EQ(image().reg_w(kD3), c.next) << std::hex << c.d2;
    EXPECT_EQ(image().reg_w(kA0), record(c.next)) << std::hex << c.d2;
  }
}

}  // namespace
}  // namespace ruvo::testing
