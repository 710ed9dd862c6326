// The processor's workload, timed, for asyncify_cost.sh. Built with YIELD, the service trap
// may yield to the browser, as the page's waits do under the trap, so that Asyncify
// instruments the processor's loop; the trap never yields here, so both builds run the same.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "cpu/processor.h"

namespace {

struct Quit {};

class Host final : public ruvo::ProcessorHost {
 public:
  bool yield = false;
  void service_trap(ruvo::Processor&) override {
#ifdef YIELD
    if (yield) emscripten_sleep(0);
#endif
    throw Quit{};
  }
  [[noreturn]] void abort(std::string_view) override {
    throw Quit{};
  }
};

ruvo::Processor cpu;

}  // namespace

int main() {
  std::ifstream in("/RUVO1", std::ios::binary);
  const std::vector<uint8_t> program{std::istreambuf_iterator<char>(in), {}};
  Host host;
  cpu.host = &host;
  constexpr int kRuns = 300;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) {
    std::copy(program.begin(), program.end(), cpu.image.bytes.begin() + ruvo::kProgramBase);
    cpu.reset_registers();
    cpu.calls = {.CallCommonTarget = 0x0046, .CallThreshold = 0x0100, .CallTableBase = 0x0044};
    try {
      ruvo::run(cpu);
    } catch (const Quit&) {
    }
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("%.0f ms for %d runs\n", took.count(), kRuns);
}
