// Sharp scaling of a whole 640x350 frame on the CPU, at the window's usual sizes and at a
// 4K fullscreen: the cost of presenting without OpenGL when every line changes (a picture
// opening). Report it from a Release build.
#include <benchmark/benchmark.h>

#include <vector>

#include "frontends/sdl/sharp_scaler.h"

namespace ruvo {
namespace {

void BM_WholeFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
  SharpScaler scaler;
  scaler.resize(640, 350, width, height);
  std::vector<uint32_t> source(640 * 350), out(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint32_t>(i * 2654435761u);
  for (auto _ : state) {
    scaler.scale_rows(source, 0, height, [&](int row) {
      return std::span(out.data() + static_cast<size_t>(row) * width, static_cast<size_t>(width));
    });
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_WholeFrame)->Arg(1280)->Arg(1920)->Arg(2880)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ruvo
