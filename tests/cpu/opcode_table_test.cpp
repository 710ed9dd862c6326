// The table of instruction forms: every opcode word has one form, and its OpcodeTable entry
// (the form's instance for its operand classes) runs as the form's generic handler.
#include "cpu/opcode_table.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "cpu/instruction_forms.h"
#include "cpu_test_support.h"

namespace ruvo::testing {
namespace {

// Runs one instruction through the given handler, as fetch_and_dispatch does.
int run_with(Processor& cpu, Handler handler) {
  cpu.opcode_high = cpu.image.read8(cpu.pc);
  cpu.opcode_low = cpu.image.read8(static_cast<uint16_t>(cpu.pc + 1));
  try {
    cpu.pc = handler(cpu, static_cast<uint16_t>(cpu.pc + 2));
  } catch (const QuitTrap&) {
    return 1;
  } catch (const Aborted&) {
    return 2;
  }
  return 0;
}

TEST(OpcodeTable, EveryOpcodeRunsAsItsFormsGenericHandler) {
  static TestCpu specialized, group;
  std::mt19937 random(2024);
  for (auto& b : specialized.cpu.image.bytes) b = static_cast<uint8_t>(random());
  group.cpu.image = specialized.cpu.image;
  constexpr uint16_t kCode = 0x1000;
  for (uint32_t opcode = 0; opcode <= 0xFFFF; ++opcode) {
    place_opcode(specialized.cpu, group.cpu, kCode, static_cast<uint16_t>(opcode), random);
    const int a = run_with(specialized.cpu, kOpcodeTable[opcode]);
    const int b = run_with(group.cpu, form_of(static_cast<uint16_t>(opcode)).generic);
    ASSERT_EQ(a, b) << std::hex << opcode;
    ASSERT_EQ(specialized.cpu.pc, group.cpu.pc) << std::hex << opcode;
    ASSERT_EQ(specialized.cpu.ccr, group.cpu.ccr) << std::hex << opcode;
    if ((opcode & 0xFF) == 0xFF) {
      ASSERT_TRUE(specialized.cpu.image.bytes == group.cpu.image.bytes) << std::hex << opcode;
    }
  }
}

// Every form names only bits of its mask and owns words: none lies wholly under the forms
// before it.
TEST(InstructionForms, EveryFormOwnsWords) {
  std::set<const InstructionForm*> owners;
  for (uint32_t word = 0; word <= 0xFFFF; ++word) {
    owners.insert(&form_of(static_cast<uint16_t>(word)));
  }
  for (const InstructionForm& form : kInstructionForms) {
    EXPECT_EQ(form.match & ~form.mask, 0) << form.syntax;
    EXPECT_EQ(form.instances == Instances::One, form.handlers == nullptr) << form.syntax;
    EXPECT_TRUE(owners.contains(&form)) << form.syntax << " owns no word";
  }
}

}  // namespace
}  // namespace ruvo::testing
