// The wide paths of the cores give the bytes and flags of the byte loop, also where operands
// wrap past 0xFFFF or overlap.
#include "cpu/cores.h"

#include <gtest/gtest.h>

#include <random>

namespace ruvo {
namespace {

// Addresses near the ends of the image and close to each other.
uint16_t near(std::mt19937& random, uint16_t around) {
  // Moves the address by -4 to +4. The cast wraps it, so around 0 the result runs from 0xFFFC to
  // 0x0004.
  return static_cast<uint16_t>(around + static_cast<int>(random() % 9) - 4);
}

// Runs each operation twice per round, first with a source in memory and then with an immediate
// value. Addresses name the lowest-order byte, and operands of 1, 2 or 4 bytes extend downwards
// from there.
template <CoreOp op>
void check_core(std::mt19937& random) {
  static GameImage wide, serial;
  for (int round = 0; round < 4000; ++round) {
    // About a third of the rounds lie around address 0, so operands cross the end of the image.
    // Half of the sources lie close to the destination, so many overlap.
    const uint16_t d = near(random, static_cast<uint16_t>(random() % 3 == 0 ? 0 : random()));
    const uint16_t s = random() % 2 ? near(random, d) : static_cast<uint16_t>(random());
    const int w = 1 << (random() % 3);
    // Refills 16 bytes around both addresses, more than the widest operand needs. The rest of the
    // image carries over between rounds.
    for (int i = -8; i < 8; ++i) {
      wide.bytes[static_cast<uint16_t>(d + i)] = static_cast<uint8_t>(random());
      wide.bytes[static_cast<uint16_t>(s + i)] = static_cast<uint8_t>(random());
    }
    serial = wide;
    const uint8_t wide_flags = core<op>(wide, d, s, w).condition_codes();
    // The source byte is read when the loop asks for it, so with overlapping operands it may
    // already have been changed. The wide path must give the same result.
    const uint8_t serial_flags = core_bytes<op>(serial, d, w, [&](int i) {
                                   return serial.bytes[static_cast<uint16_t>(s - i)];
                                 }).condition_codes();
    ASSERT_EQ(wide_flags, serial_flags) << d << " " << s << " " << w;
    // The whole image is compared, so a stray write outside the operand fails as well.
    ASSERT_TRUE(wide.bytes == serial.bytes) << d << " " << s << " " << w;

    serial = wide;
    const uint32_t value = static_cast<uint32_t>(random());
    const uint8_t value_flags = core_value<op>(wide, d, value, w).condition_codes();
    const uint8_t value_serial = core_bytes<op>(serial, d, w, [&](int i) {
                                   return static_cast<uint8_t>(value >> (8 * i));
                                 }).condition_codes();
    ASSERT_EQ(value_flags, value_serial) << d << " " << w;
    ASSERT_TRUE(wide.bytes == serial.bytes) << d << " " << w;
  }
}

TEST(Cores, WidePathsEqualTheByteLoop) {
  // The fixed seed makes a failure repeatable. The generator is shared, so each operation sees
  // different operands.
  std::mt19937 random(99);
  check_core<CoreOp::Add>(random);
  check_core<CoreOp::Subtract>(random);
  check_core<CoreOp::Compare>(random);
  check_core<CoreOp::And>(random);
  check_core<CoreOp::Or>(random);
  check_core<CoreOp::Eor>(random);
}

TEST(Cores, CopyEqualsTheByteLoop) {
  std::mt19937 random(7);
  static GameImage wide, serial;
  for (int round = 0; round < 4000; ++round) {
    const uint16_t d = near(random, static_cast<uint16_t>(random() % 3 == 0 ? 0 : random()));
    const uint16_t s = random() % 2 ? near(random, d) : static_cast<uint16_t>(random());
    const int w = 1 << (random() % 3);
    for (int i = -8; i < 8; ++i)
      wide.bytes[static_cast<uint16_t>(s + i)] = static_cast<uint8_t>(random());
    serial = wide;
    const uint8_t flags = copy_core(wide, d, s, w).condition_codes();
    uint8_t any = 0, b = 0;
    for (int i = 0; i < w; ++i) {
      // Copies the lowest-order byte first and reads after earlier writes. With d = s - 1 and w =
      // 2, the byte at s goes to s - 1 and from there to s - 2, so both end up equal.
      b = serial.bytes[static_cast<uint16_t>(d - i)] = serial.bytes[static_cast<uint16_t>(s - i)];
      any |= b;
    }
    // After the loop, b holds the highest-order byte, whose top bit is the sign. The OR of all
    // bytes tells whether the value is zero.
    ASSERT_EQ(flags, result_flags(b & 0x80, any == 0)) << d << " " << s << " " << w;
    ASSERT_TRUE(wide.bytes == serial.bytes) << d << " " << s << " " << w;
  }
}

}  // namespace
}  // namespace ruvo
