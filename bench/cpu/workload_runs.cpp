// Runs the workload a fixed number of times on one loop and prints the instructions it
// executed, for callgrind.sh: workload_runs reference|decoded RUNS
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpu/processor.h"
#include "workload.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: workload_runs reference|decoded RUNS\n");
    return 2;
  }
  ruvo::bench::Workload w;
  if (!w.loaded()) {
    std::fprintf(stderr, "workload program missing\n");
    return 1;
  }
  const bool reference = std::strcmp(argv[1], "reference") == 0;
  const long runs = std::atol(argv[2]);
  for (long i = 0; i < runs; ++i) w.run(reference ? ruvo::run_reference : ruvo::run);
  std::printf("%llu\n", static_cast<unsigned long long>(runs * w.count_instructions()));
  return 0;
}
