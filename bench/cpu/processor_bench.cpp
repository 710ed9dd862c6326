// Instructions per second of the processor on a workload shaped like game logic: the reference
// loop and run() side by side in one run (compare them as a ratio; the machine is shared).
#include <benchmark/benchmark.h>

#include "cpu/processor.h"
#include "workload.h"

namespace {

template <void (*loop)(ruvo::Processor&)>
void BM_GameLogicWorkload(benchmark::State& state) {
  ruvo::bench::Workload w;
  if (!w.loaded()) {
    state.SkipWithError("workload program missing");
    return;
  }
  const uint64_t per_run = w.count_instructions();
  for (auto _ : state) w.run(loop);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * per_run));
  state.counters["per_run"] = static_cast<double>(per_run);
  state.counters["MIPS"] = benchmark::Counter(
      static_cast<double>(state.iterations() * per_run) / 1e6, benchmark::Counter::kIsRate);
}

void reference(ruvo::Processor& cpu) {
  ruvo::run_reference(cpu);
}
void decoded(ruvo::Processor& cpu) {
  ruvo::run(cpu);
}

BENCHMARK(BM_GameLogicWorkload<reference>)->Name("Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameLogicWorkload<decoded>)->Name("Decoded")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
