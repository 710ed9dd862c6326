#pragma once
// The game-logic workload (workload.s) on a Processor: loaded once, reset before every run.
// The quit trap at its end (and an operand fault, which it never takes) ends a run.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "cpu/processor.h"

namespace ruvo::bench {

struct Quit {};

class QuitHost final : public ProcessorHost {
 public:
  void service_trap(Processor&) override { throw Quit{}; }
  [[noreturn]] void abort(std::string_view) override { throw Quit{}; }
};

class Workload {
 public:
  Workload() {
    std::ifstream in(WORKLOAD_PROGRAM, std::ios::binary);
    program_.assign(std::istreambuf_iterator<char>(in), {});
    cpu_.host = &host_;
  }
  // Fresh state: the program, the registers, the call table at 0x0044.
  Processor& reset() {
    std::copy(program_.begin(), program_.end(), cpu_.image.bytes.begin() + kProgramBase);
    cpu_.reset_registers();
    cpu_.calls = {.CallCommonTarget = 0x0046, .CallThreshold = 0x0100, .CallTableBase = 0x0044};
    return cpu_;
  }
  bool loaded() const { return !program_.empty(); }

  // One run with the given loop (run or run_reference).
  template <class Loop>
  void run(Loop loop) {
    Processor& cpu = reset();
    try {
      loop(cpu);
    } catch (const Quit&) {
    }
  }

  // The workload's instructions, counted one step at a time.
  uint64_t count_instructions() {
    Processor& cpu = reset();
    cpu.instructions = 0;
    try {
      for (;;) fetch_and_dispatch(cpu);
    } catch (const Quit&) {
    }
    return cpu.instructions;
  }

 private:
  std::vector<uint8_t> program_;
  QuitHost host_;
  Processor cpu_;
};

}  // namespace ruvo::bench
