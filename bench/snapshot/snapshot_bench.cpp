// The bundled game played from its title through the first part of the walkthrough and then
// "look" and "i" in turn, for 150 lines; at the start of each line the undo history
// remembers the moment, and while the line is typed it compresses, as the program has it do.
// Reported: the time of remembering one moment (mean and worst) and of one compress_some
// (worst), the memory a moment costs, the time of a state block's copy, of an undo, and the
// resume file's time and size. Then the input path through the snapshot keeper: the time from
// the game asking for a line to the front end hearing of it, with the moment kept at every
// line and without, side by side.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_location.h"
#include "app/snapshot_keeper.h"
#include "machine/front_end.h"
#include "machine/program_exit.h"
#include "snapshot/snapshot_file.h"
#include "snapshot/snapshot_state.h"
#include "snapshot/undo_history.h"
#include "startup/program.h"
#include "startup/start.h"

namespace ruvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLines = 150;
constexpr int kPollsPerKey = 3;  // about 130 ms each: a key every 0.4 s

// The walkthrough's lines without their braced commands, then "look" and "i".
std::vector<std::string> lines_to_type() {
  std::vector<std::string> lines;
  std::ifstream in(WALK);
  for (std::string line; std::getline(in, line);) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '{') {
        i = line.find('}', i);
        if (i == std::string::npos) break;
      } else {
        text += line[i];
      }
    }
    text.erase(0, text.find_first_not_of(' '));
    if (!text.empty()) lines.push_back(text);
  }
  while (lines.size() < kLines) lines.push_back(lines.size() % 2 ? "look" : "i");
  lines.resize(kLines);
  return lines;
}

// Types the lines one key at a time at a person's pace, answers every other wait with Enter,
// and calls `at_line`
// at the start of each line (with -1 at the later moments of a line's wait, where the program
// lets the undo history compress); the run ends after the last.
class Typist : public FrontEnd {
 public:
  explicit Typist(std::function<void(int line)> at_line)
      : lines_(lines_to_type()), at_line_(std::move(at_line)) {}
  void next_frame(Machine&) override {}
  void player_awaited(Machine& machine, const PlayerWait& wait) override {
    if (wait.what == Awaited::kLine && wait.begins) {
      if (line_ == static_cast<int>(lines_.size())) throw ProgramExit{kExitInputEnded, {}};
      at_line_(line_);
      pending_ = lines_[line_++] + "\r";
    } else if (wait.what == Awaited::kLine) {
      at_line_(-1);
    }
    if (!machine.keyboard.empty()) return;
    // A person: a key every kPollsPerKey polls of the line editor (a poll is a cursor blink).
    if (wait.what == Awaited::kLine && ++polls_ % kPollsPerKey != 0) return;
    if (wait.what != Awaited::kLine || pending_.empty()) {
      machine.keyboard.push({0x0D, 0x1C});
      return;
    }
    machine.keyboard.push({static_cast<uint8_t>(pending_[0]), 0});
    pending_.erase(0, 1);
  }

 private:
  std::vector<std::string> lines_;
  std::function<void(int)> at_line_;
  std::string pending_;
  int line_ = 0;
  int polls_ = 0;
};

// Plays the game with `at_line` called at the start of each line, given the run-time.
void play(const std::function<void(Program&, int)>& at_line) {
  Options options;
  options.headless = true;
  const GameSetup setup = locate_game(options, false, {GAME_DIR, {}}).setup;
  Program* program = nullptr;
  Typist typist([&](int line) { at_line(*program, line); });
  Machine machine(typist, setup.drives, PrinterDevice());
  auto rt = std::make_unique<Program>(machine);
  program = rt.get();
  start(*rt, setup.command_tail, nullptr);
}

double micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

void BM_RememberEachLine(benchmark::State& state) {
  for (auto _ : state) {
    UndoHistory history;
    std::vector<double> remembers, compressions;
    play([&](Program& program, int line) {
      const auto begin = Clock::now();
      line < 0 ? history.compress_some() : history.remember(program);
      (line < 0 ? compressions : remembers).push_back(micros(Clock::now() - begin));
    });
    // The first moment has no moment before it to share chunks with: it copies them all.
    state.counters["first_us"] = remembers.front();
    remembers.erase(remembers.begin());
    std::sort(remembers.begin(), remembers.end());
    std::sort(compressions.begin(), compressions.end());
    state.counters["median_us"] = remembers[remembers.size() / 2];
    state.counters["p90_us"] = remembers[remembers.size() * 9 / 10];
    state.counters["worst_us"] = remembers.back();
    state.counters["compress_some_median_us"] = compressions[compressions.size() / 2];
    state.counters["compress_some_worst_us"] = compressions.back();
    state.counters["moments"] = static_cast<double>(history.moments());
    state.counters["bytes_per_moment"] =
        static_cast<double>(history.memory_used()) / static_cast<double>(history.moments());
    state.counters["history_bytes"] = static_cast<double>(history.memory_used());
  }
}
BENCHMARK(BM_RememberEachLine)->Iterations(1)->Unit(benchmark::kMillisecond);

// At the last line: a state block's copy, an undo with its redo, and the resume file.
void BM_AtTheLastLine(benchmark::State& state) {
  for (auto _ : state) {
    UndoHistory history;
    play([&](Program& program, int line) {
      if (line < 0) return history.compress_some();
      history.remember(program);
      if (line != kLines - 1) return;
      constexpr int kRounds = 100;
      std::vector<uint8_t> block;
      auto begin = Clock::now();
      for (int i = 0; i < kRounds; ++i) capture_state(program, block);
      state.counters["capture_us"] = micros(Clock::now() - begin) / kRounds;
      state.counters["state_bytes"] = static_cast<double>(block.size());
      begin = Clock::now();
      for (int i = 0; i < kRounds; ++i) history.undo(program), history.redo(program);
      state.counters["undo_us"] = micros(Clock::now() - begin) / (2 * kRounds);
      const SnapshotWriting writing = snapshot_writing(program);
      begin = Clock::now();
      const std::vector<uint8_t> file = encode_snapshot_file(take_snapshot(program), writing);
      state.counters["file_us"] = micros(Clock::now() - begin);
      state.counters["file_bytes"] = static_cast<double>(file.size());
    });
  }
}
BENCHMARK(BM_AtTheLastLine)->Iterations(1)->Unit(benchmark::kMillisecond);

// Between the machine and the snapshot keeper: notes when the machine begins to wait for a
// line, so that the front end behind the keeper can tell how long the keeper took.
class Stopwatch : public FrontEnd {
 public:
  explicit Stopwatch(FrontEnd& keeper) : keeper_(keeper) {}
  void next_frame(Machine& machine) override { keeper_.next_frame(machine); }
  void player_awaited(Machine& machine, const PlayerWait& wait) override {
    if (wait.what == Awaited::kLine && wait.begins) started = Clock::now();
    keeper_.player_awaited(machine, wait);
  }
  Clock::time_point started;

 private:
  FrontEnd& keeper_;
};

// The keeper's share of each line's start, in microseconds, sorted. `paced`: a person, who
// types a line in more time than a write takes (the keeper's writes are waited for outside the
// timing); otherwise lines come as fast as the game takes them, as from a pipe.
std::vector<double> keeper_times(bool keeps_moments, bool paced) {
  std::string folder_name = (std::filesystem::temp_directory_path() / "ruvo-bench-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(folder_name.data());
  Options options;
  options.headless = true;
  options.resume = keeps_moments ? ResumeChoice::kNewGame : ResumeChoice::kNoResume;
  const GameSetup setup = locate_game(options, false, {GAME_DIR, {}}).setup;
  std::vector<double> times;
  SnapshotKeeper* keeper = nullptr;
  Stopwatch* stopwatch = nullptr;
  Typist typist([&](int line) {
    if (line < 0) return;
    times.push_back(micros(Clock::now() - stopwatch->started));
    if (paced) keeper->finish();
  });
  SnapshotKeeper kept(typist, resume_plan(options, folder, false));
  Stopwatch watch(kept);
  keeper = &kept;
  stopwatch = &watch;
  Machine machine(watch, setup.drives, PrinterDevice());
  auto rt = std::make_unique<Program>(machine);
  kept.bind(*rt);
  start(*rt, setup.command_tail, nullptr);
  kept.finish();
  std::filesystem::remove_all(folder);
  std::sort(times.begin(), times.end());
  return times;
}

void BM_KeepEachLine(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<double> without = keeper_times(false, true);
    const std::vector<double> paced = keeper_times(true, true);
    const std::vector<double> piped = keeper_times(true, false);
    auto at = [](const std::vector<double>& times, double share) {
      return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
    };
    state.counters["without_p50_us"] = at(without, 0.5);
    state.counters["without_p99_us"] = at(without, 0.99);
    state.counters["kept_p50_us"] = at(paced, 0.5);
    state.counters["kept_p99_us"] = at(paced, 0.99);
    state.counters["kept_worst_us"] = paced.back();
    state.counters["added_p99_us"] = at(paced, 0.99) - at(without, 0.99);
    state.counters["piped_p50_us"] = at(piped, 0.5);
    state.counters["piped_p99_us"] = at(piped, 0.99);
  }
}
BENCHMARK(BM_KeepEachLine)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ruvo
