// Decoding and printing the whole message file of a large fixture (a stream beyond 64 KB, so
// with a split) into the game text, and match_words over a dictionary of 2,000 words.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dictionary_builder.h"
#include "message_fixture.h"
#include "services/runtime.h"
#include "services/services.h"
#include "console/message_decoder.h"
#include "machine/front_end.h"

namespace ruvo {
namespace {

// Every "<MORE>" is answered at once by a key.
class SilentFrontEnd : public FrontEnd {
 public:
  void next_frame(Machine&) override {}
  void player_awaited(Machine& machine, const PlayerWait&) override {
    machine.keyboard.push({' ', 0x39});
  }
};

struct Bench {
  Bench() : machine(front_end, Drives{}, PrinterDevice{}), rt(std::make_unique<Runtime>(machine)) {
    rt->screen.CrtPort = 0x3D4;
    rt->screen.CrtStatusPort = 0x3DA;
  }
  SilentFrontEnd front_end;
  Machine machine;
  std::unique_ptr<Runtime> rt;
};

void BM_DecodeAndPrintAllMessages(benchmark::State& state) {
  Bench bench;
  MessageState& messages = bench.rt->messages;
  const tools::BuiltMessages built = tools::code_messages(testing::large_messages(), "large");
  std::copy(built.table.begin(), built.table.end(), messages.MessageTable.begin());
  messages.MessageSplit = static_cast<uint16_t>(built.table[0x100] << 8 | built.table[0x101]);
  messages.MessageTable[0x100] = messages.MessageTable[0x101] = 0;
  std::copy(built.stream.begin(), built.stream.end(), messages.MessageStream.begin());
  int64_t characters = 0;
  for (auto _ : state) {
    for (uint16_t n = 0; n < 1800; ++n) {
      decode_message(*bench.rt, n, false, 0, 0);
    }
    characters += 1700 * 54;
  }
  state.SetItemsProcessed(characters);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(built.stream.size()));
}
BENCHMARK(BM_DecodeAndPrintAllMessages)->Unit(benchmark::kMillisecond);

void BM_MatchWords(benchmark::State& state) {
  Bench bench;
  std::string source;
  for (int section = 0; section < 10; ++section) {
    source += "section " + std::to_string(section) + " S" + std::to_string(section) + "\n";
    for (int word = 0; word < 200; ++word) {
      // Short words with shared beginnings, as real dictionaries have.
      source += std::string(1, char('a' + word % 26)) + char('a' + (word / 26 + section) % 26) +
                char('a' + section) + "\n";
    }
  }
  const tools::BuiltDictionary built = tools::build_dictionary(source, "bench");
  std::copy(built.segment.begin(), built.segment.end(), bench.rt->second_segment.begin());
  GameImage& image = bench.rt->cpu.image;
  const std::string input = "zzj lamp";  // the last word of the last section
  std::copy(input.begin(), input.end(), image.bytes.begin() + 0x1000);
  for (auto _ : state) {
    image.set_reg_w(kA6, 0x1000);
    image.set_reg_w(kA3, 0);
    image.set_reg_w(kA2, 0x2000);
    image.set_reg_w(kA1, 0x3000);
    image.set_reg_w(kD6, 0);
    image.set_reg_b(kD2, 0);
    match_words(*bench.rt);
    benchmark::DoNotOptimize(image.read16(0x2000));
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_MatchWords)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ruvo
