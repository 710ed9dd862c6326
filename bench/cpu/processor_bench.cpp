// Instructions per second of the processor on a workload shaped like game logic.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "cpu/processor.h"

namespace {

struct Quit {};

class BenchHost final : public ruvo::ProcessorHost {
 public:
  void service_trap(ruvo::Processor&) override { throw Quit{}; }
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
  ruvo::Processor& reset() {
    std::copy(program_.begin(), program_.end(), cpu_.image.bytes.begin() + ruvo::kProgramBase);
    cpu_.reset_registers();
    cpu_.calls = {.CallCommonTarget = 0x0046, .CallThreshold = 0x0100, .CallTableBase = 0x0044};
    return cpu_;
  }
  bool loaded() const { return !program_.empty(); }

 private:
  std::vector<uint8_t> program_;
  BenchHost host_;
  ruvo::Processor cpu_;
};

// Counts the workload's instructions once, one step at a time.
uint64_t count_instructions(Workload& w) {
  ruvo::Processor& cpu = w.reset();
  cpu.instructions = 0;
  try {
    for (;;) ruvo::fetch_and_dispatch(cpu);
  } catch (const Quit&) {
  }
  return cpu.instructions;
}

void BM_GameLogicWorkload(benchmark::State& state) {
  Workload w;
  if (!w.loaded()) {
    state.SkipWithError("workload program missing");
    return;
  }
  const uint64_t per_run = count_instructions(w);
  for (auto _ : state) {
    ruvo::Processor& cpu = w.reset();
    try {
      ruvo::run(cpu);
    } catch (const Quit&) {
    }
    benchmark::DoNotOptimize(cpu.pc);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * per_run));
  state.counters["per_run"] = static_cast<double>(per_run);
  state.counters["MIPS"] = benchmark::Counter(
      static_cast<double>(state.iterations() * per_run) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameLogicWorkload)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
