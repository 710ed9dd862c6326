// put_game_char over a long text in the main window: formatting, wrapping, drawing and the
// scroll. Keys wait in the type-ahead buffer so that every "<MORE>" is answered at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/game_text.h"
#include "services/runtime.h"
#include "machine/front_end.h"

namespace ruvo {
namespace {

class SilentFrontEnd : public FrontEnd {
 public:
  void next_frame(Machine&) override {}
  void player_awaited(Machine& machine, const PlayerWait&) override {
    machine.keyboard.push({' ', 0x39});
  }
};

std::string sample_text() {
  std::string text;
  for (int i = 0; i < 400; ++i) {
    text +=
        "You are in a long hall.the walls are lined with old portraits@, and a cold draught "
        "comes from the north;a door stands open to the east.^";
    if (i % 7 == 0) text += "~";
  }
  return text;
}

void BM_PutGameChar(benchmark::State& state) {
  SilentFrontEnd front_end;
  auto machine = std::make_unique<Machine>(front_end, Drives{}, PrinterDevice{});
  auto rt = std::make_unique<Runtime>(*machine);
  rt->screen.CrtPort = 0x3D4;
  rt->screen.CrtStatusPort = 0x3DA;
  const std::string text = sample_text();
  for (auto _ : state) {
    for (char ch : text) put_game_char(*rt, static_cast<uint8_t>(ch), 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PutGameChar)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ruvo
