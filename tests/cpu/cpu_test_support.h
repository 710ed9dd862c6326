#pragma once
// Runs assembled test programs on the real processor. A program holds named cases, each
// introduced by the `case` macro of cases.inc (a marker word pair, the name, then the code)
// and ended by the quit trap, which stops the run.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cpu/processor.h"

namespace ruvo::testing {

struct QuitTrap {};
struct Aborted {
  std::string message;
};

// Records every trap; 0xA0ED (quit) stops the run, an abort throws Aborted.
class TestHost final : public ProcessorHost {
 public:
  void service_trap(Processor& cpu) override;
  [[noreturn]] void abort(std::string_view dollar_message) override;
  std::vector<uint16_t> traps;
  int pumps = 0;
  void pump() override { ++pumps; }
};

struct Poke {
  uint16_t address;
  std::vector<uint8_t> bytes = {};
  bool relative = false;  // address counts from the case's first instruction
};

struct Case {
  const char* name;
  std::vector<std::pair<int, uint32_t>> registers_in = {};
  std::vector<Poke> memory_in = {};
  uint8_t ccr_in = 0;
  std::vector<std::pair<int, uint32_t>> registers_out = {};
  int ccr_out = -1;  // -1: not checked
  std::vector<Poke> memory_out = {};
  int steps = 0;  // 0: until the quit trap; else that many instructions
};

// The two ways to run instructions: fetch_and_dispatch, and run_decoded.
enum class Core { Reference, Decoded };

class TestCpu {
 public:
  TestCpu();
  // Loads a RUVO1 image at 0x0040 and finds its cases.
  void load(const char* path);
  uint16_t entry(const std::string& name) const;
  // Sets the case's state, runs it, and checks the expectations (gtest failures): on each
  // core in turn, from the same image.
  void run_case(const Case& c);
  // Runs from PC until the quit trap, at most max_steps instructions; false if the limit hit.
  bool run_until_quit(int max_steps = 100000, Core core = Core::Reference);
  // One instruction on the given core.
  void step(Core core);
  // `count` instructions: the decoded core runs them in one call, so that what each leaves
  // to the next inside a run (its flags as the run keeps them, the next entry) is what the
  // next one finds, as in the game.
  void run(Core core, int count);

  Processor cpu;
  TestHost host;

 private:
  void run_case_on(const Case& c, Core core);
  std::map<std::string, uint16_t> cases_;
};

// Gives both processors the same random registers and condition codes and, at `code`, the
// opcode followed by four random words; PC at the opcode.
void place_opcode(Processor& a, Processor& b, uint16_t code, uint16_t opcode, std::mt19937& random);

}  // namespace ruvo::testing
