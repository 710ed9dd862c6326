// Every opcode word runs without harming the host, and the disassembler agrees with the
// processor on how many words each instruction takes.
#include <gtest/gtest.h>

#include <random>

#include "cpu/disassembler.h"
#include "cpu_test_support.h"

namespace ruvo::testing {
namespace {

TEST(EveryOpcode, RunsOrEndsInADefinedFault) {
  TestCpu t;
  std::mt19937 random(1234);
  for (auto& b : t.cpu.image.bytes) b = static_cast<uint8_t>(random());
  t.cpu.calls = {.CallCommonTarget = 0x2000, .CallThreshold = 0x0400, .CallTableBase = 0x7000};
  constexpr uint16_t kCode = 0x1000;
  int aborted = 0;
  for (uint32_t opcode = 0; opcode <= 0xFFFF; ++opcode) {
    for (int k = 0; k < 16; ++k) t.cpu.image.set_reg(k, static_cast<uint32_t>(random()));
    t.cpu.image.write16(kCode, static_cast<uint16_t>(opcode));
    for (int i = 1; i <= 4; ++i) {
      t.cpu.image.write16(static_cast<uint16_t>(kCode + 2 * i), static_cast<uint16_t>(random()));
    }
    t.cpu.ccr = static_cast<uint8_t>(random());
    t.cpu.pc = kCode;
    const Disassembly d = disassemble(t.cpu.image, kCode, t.cpu.calls);
    try {
      fetch_and_dispatch(t.cpu);
      if (d.flow == Flow::Next && (opcode >> 8 & 0xF0) != 0xA0) {
        ASSERT_EQ(t.cpu.pc, kCode + d.length) << std::hex << opcode << " " << d.text.data();
      }
      // Then a few more steps through whatever the random memory holds.
      for (int step = 0; step < 16; ++step) fetch_and_dispatch(t.cpu);
    } catch (const QuitTrap&) {
    } catch (const Aborted&) {
      ++aborted;
    }
  }
  EXPECT_GT(aborted, 0);
}

}  // namespace
}  // namespace ruvo::testing
