// Loading: the expansion of a coded dictionary of the largest size, and start-up from the
// command tail to the program's first instruction (which quits), on files in a folder.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "services/runtime.h"
#include "startup/data_files.h"
#include "startup/start.h"
#include "temp_folder.h"
#include "test_runtime.h"

namespace ruvo {
namespace {

// A complete tree of 64 leaves (6 bits per symbol) over pseudo-random bits, 8,752 bytes.
std::vector<uint8_t> full_size_dictionary() {
  std::vector<uint8_t> file{126};
  for (int node = 0; node < 63; ++node) {
    for (int branch = 0; branch < 2; ++branch) {
      const int child = 2 * node + 1 + branch;
      file.push_back(static_cast<uint8_t>(child < 63 ? child : 0x80 | (child - 63)));
    }
  }
  const std::size_t groups = (kCodedDictionaryMax - file.size() - 2) * 8 / 24;
  file.push_back(static_cast<uint8_t>(groups >> 8));
  file.push_back(static_cast<uint8_t>(groups));
  uint32_t state = 12345;
  while (file.size() < kCodedDictionaryMax) {
    state = state * 1103515245 + 12345;
    file.push_back(static_cast<uint8_t>(state >> 16));
  }
  return file;
}

void BM_ExpandDictionary(benchmark::State& state) {
  const std::vector<uint8_t> coded = full_size_dictionary();
  std::vector<uint8_t> segment(65536);
  std::size_t written = 0;
  for (auto _ : state) {
    written = expand_dictionary(coded, segment);
    benchmark::DoNotOptimize(segment.data());
  }
  state.counters["bytes_out"] = static_cast<double>(written);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * coded.size()));
}
BENCHMARK(BM_ExpandDictionary);

void BM_StartUpToFirstInstruction(benchmark::State& state) {
  test::TempFolder folder;
  std::vector<uint8_t> program = test::numbered_bytes(40000);
  program[0] = 0xA0;  // quit_game
  program[1] = 0xED;
  folder.write("RUVO1", program);
  folder.write("RUVO0", full_size_dictionary());
  folder.write("RUVO2", test::numbered_bytes(kMessageTableMax));
  folder.write("RUVO3", test::numbered_bytes(78000));
  folder.write("RUVO4", std::vector<uint8_t>(256, 0xFF));
  Drives drives;
  drives.mount('C', folder.path());
  for (auto _ : state) {
    test::TestRuntime t(drives);
    benchmark::DoNotOptimize(start(*t.rt, " C:\\DISK1.PIX C:\\DISK2.PIX").status);
  }
}
BENCHMARK(BM_StartUpToFirstInstruction)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ruvo
