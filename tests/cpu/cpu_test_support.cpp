/*
 * Runs small assembled programs on two processor cores, the reference one and the decoded one, and
 * checks registers, flags and memory against the same expectations. Loading copies a program into
 * the image and indexes its named cases, so it has to come before a case is looked up or run. The
 * host records service traps and turns the quit trap and aborts into exceptions, which is how a
 * run ends before its step limit.
 */
#include "cpu_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace ruvo::testing {

// The trap is recorded before the throw, so the quit trap is in the list too.
void TestHost::service_trap(Processor& cpu) {
  traps.push_back(cpu.opcode());
  if (cpu.opcode_low == 0xED) throw QuitTrap{};
}

// The text is copied into the exception because the view may not outlive the unwinding.
void TestHost::abort(std::string_view dollar_message) {
  throw Aborted{std::string(dollar_message)};
}

TestCpu::TestCpu() {
  cpu.host = &host;
  cpu.reset_registers();
}

void TestCpu::load(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> program((std::istreambuf_iterator<char>(in)), {});
  // A failed ASSERT leaves only this function; the calling test goes on with no cases indexed.
  ASSERT_FALSE(program.empty()) << path;
  ASSERT_LE(program.size(), kGameImageSize - kProgramBase);
  std::copy(program.begin(), program.end(), cpu.image.bytes.begin() + kProgramBase);
  // A case: the words 0xA0E3 0xCA5E, its NUL-ended name, padding to even, the code.
  for (size_t i = 0; i + 4 < program.size(); i += 2) {
    if (program[i] != 0xA0 || program[i + 1] != 0xE3 || program[i + 2] != 0xCA ||
        program[i + 3] != 0x5E) {
      continue;
    }
    size_t end = i + 4;
    while (end < program.size() && program[end] != 0) ++end;
    std::string name(program.begin() + static_cast<long>(i) + 4,
                     program.begin() + static_cast<long>(end));
    // Skips the NUL and rounds up to an even address: a NUL at 9 puts the code at 10, a NUL at 10
    // puts it at 12.
    const size_t code = (end + 2) & ~size_t{1};
    cases_[name] = static_cast<uint16_t>(kProgramBase + code);
  }
}

// An unknown name fails the test but does not stop it; the caller goes on with address 0.
uint16_t TestCpu::entry(const std::string& name) const {
  auto it = cases_.find(name);
  EXPECT_NE(it, cases_.end()) << "no case " << name;
  return it == cases_.end() ? 0 : it->second;
}

void TestCpu::step(Core core) {
  if (core == Core::Reference) {
    fetch_and_dispatch(cpu);
  } else {
    run_decoded(cpu, 1);
  }
}

void TestCpu::run(Core core, int count) {
  if (core == Core::Reference) {
    for (int i = 0; i < count; ++i) fetch_and_dispatch(cpu);
  } else if (count > 0) {
    // The guard above matters because a negative count would turn into a huge unsigned one.
    run_decoded(cpu, static_cast<uint64_t>(count));
  }
}

// Only the quit trap is caught; an abort passes through to the caller.
bool TestCpu::run_until_quit(int max_steps, Core core) {
  try {
    run(core, max_steps);
  } catch (const QuitTrap&) {
    return true;
  }
  return false;
}

void TestCpu::run_case(const Case& c) {
  // Registers live in the image as well, so putting it back gives the second core the same start,
  // free of the first core's writes.
  const GameImage before = cpu.image;
  run_case_on(c, Core::Reference);
  cpu.image = before;
  run_case_on(c, Core::Decoded);
}

void TestCpu::run_case_on(const Case& c, Core core) {
  SCOPED_TRACE(c.name);
  SCOPED_TRACE(core == Core::Reference ? "reference core" : "decoded core");
  const uint16_t start = entry(c.name);
  for (int k = 0; k < 16; ++k) cpu.image.set_reg(k, 0);
  cpu.image.set_reg(kA7, 0xFFEF);
  // Applied after the defaults, so a case may set its own stack pointer.
  for (auto [k, v] : c.registers_in) cpu.image.set_reg(k, v);
  auto place = [&](const Poke& p) {
    // A relative address counts from the case's code, and the sum wraps at 64K.
    return static_cast<uint16_t>(p.address + (p.relative ? start : 0));
  };
  for (const Poke& p : c.memory_in) {
    for (size_t i = 0; i < p.bytes.size(); ++i) {
      cpu.image.bytes[static_cast<uint16_t>(place(p) + i)] = p.bytes[i];
    }
  }
  cpu.ccr = c.ccr_in;
  cpu.pc = start;
  // A positive step count runs just that many instructions; otherwise the case must quit within
  // 1000.
  if (c.steps > 0) {
    run(core, c.steps);
  } else {
    ASSERT_TRUE(run_until_quit(1000, core)) << "no quit";
  }
  for (auto [k, v] : c.registers_out) {
    EXPECT_EQ(cpu.image.reg(k), v) << (k < 8 ? "D" : "A") << (k & 7);
  }
  // A negative value means the case makes no claim about the flags.
  if (c.ccr_out >= 0) {
    EXPECT_EQ(cpu.ccr, c.ccr_out) << "flags";
  }
  for (const Poke& p : c.memory_out) {
    for (size_t i = 0; i < p.bytes.size(); ++i) {
      const uint16_t a = static_cast<uint16_t>(place(p) + i);
      EXPECT_EQ(cpu.image.bytes[a], p.bytes[i]) << "byte at 0x" << std::hex << a;
    }
  }
}

// Each random value is drawn once and given to both processors, so any later difference comes from
// how they execute. The opcode is followed by four random words to serve as operands.
void place_opcode(Processor& a, Processor& b, uint16_t code, uint16_t opcode,
                  std::mt19937& random) {
  for (int k = 0; k < 16; ++k) {
    const uint32_t value = static_cast<uint32_t>(random());
    a.image.set_reg(k, value);
    b.image.set_reg(k, value);
  }
  for (int i = 0; i < 5; ++i) {
    const uint16_t word = i == 0 ? opcode : static_cast<uint16_t>(random());
    a.image.write16(static_cast<uint16_t>(code + 2 * i), word);
    b.image.write16(static_cast<uint16_t>(code + 2 * i), word);
  }
  a.ccr = b.ccr = static_cast<uint8_t>(random());
  a.pc = b.pc = code;
}

}  // namespace ruvo::testing
