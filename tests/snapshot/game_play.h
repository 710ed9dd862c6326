#pragma once
// The bundled game played in this process, headless with the mouse, with the snapshot keeper that
// the program puts between the machine and the front end; and what a run leaves, compared with a
// diff.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/game_location.h"
#include "app/screen_glyphs.h"
#include "app/snapshot_keeper.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "machine/program_exit.h"
#include "screen_text.h"
#include "startup/program.h"
#include "startup/start.h"

namespace ruvo::test {

// What a run leaves: the memory image as --dump-image writes it, the screen's pixels and
// text, the transcript.
struct Outcome {
  std::vector<uint8_t> image;
  std::vector<uint8_t> pixels;
  std::string screen_text;
  std::string transcript;
};

class GamePlay {
 public:
  // `budget`: the instructions the game may run without waiting for the player (0: as many as
  // a headless run allows).
  GamePlay(const std::string& script, ResumePlan plan = {},
           UndoHistory::Compression compression = UndoHistory::Compression::kWhileWaiting,
           uint64_t budget = 0) {
    Options options;
    options.headless = true;
    options.mouse = true;  // the game's menus are clicked
    const GameSetupResult located = locate_game(options, false, {GAME_DIR, {}, {}});
    EXPECT_EQ(located.error, "");
    auto parsed = parse_script(script);
    EXPECT_TRUE(std::holds_alternative<Script>(parsed)) << script;
    front_end_ = std::make_unique<HeadlessFrontEnd>(
        std::get<Script>(std::move(parsed)), ScreenTextReader(screen_glyphs()),
        InstructionBudget{budget, budget ? kInstructionsPerPump : 0});
    keeper_ = std::make_unique<SnapshotKeeper>(*front_end_, std::move(plan), compression);
    machine_ = std::make_unique<Machine>(*keeper_, located.setup.drives, PrinterDevice());
    program_ = std::make_unique<Program>(*machine_);
    keeper_->bind(*program_);
    exit = start(*program_, located.setup.command_tail, nullptr);
    finish_error = keeper_->finish();
  }

  Outcome outcome() const {
    Outcome result;
    result.image = exit.image;
    result.pixels.resize(kScreenWidth * kScreenHeight * 3);
    machine_->ega.render_rgb(result.pixels);
    result.screen_text = read_screen_text(machine_->ega);
    for (const std::string& line : machine_->transcript.lines()) result.transcript += line + "\n";
    result.transcript += machine_->transcript.partial();
    return result;
  }
  const SnapshotKeeper& keeper() const { return *keeper_; }
  Program& program() { return *program_; }

  ProgramExit exit;
  std::string finish_error;

 private:
  // Each object uses the ones declared above it. Members are destroyed in reverse order, so the
  // program goes first and the front end last; keep this order.
  std::unique_ptr<HeadlessFrontEnd> front_end_;
  std::unique_ptr<SnapshotKeeper> keeper_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Program> program_;
};

// The first line at which two texts differ, with two lines before it.
inline std::string text_diff(const std::string& expected, const std::string& actual) {
  auto lines = [](const std::string& text) {
    // Starting with one empty line means an empty text has one line and "a\n" has two, so a
    // missing final line break shows as a difference.
    std::vector<std::string> result(1);
    for (const char c : text) {
      if (c == '\n') {
        result.emplace_back();
      } else {
        result.back().push_back(c);
      }
    }
    return result;
  };
  const std::vector<std::string> a = lines(expected), b = lines(actual);
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::string diff = "first difference at line " + std::to_string(i + 1) + ":\n";
  for (std::size_t k = i >= 2 ? i - 2 : 0; k < i; ++k) diff += "  " + a[k] + "\n";
  diff += "- " + (i < a.size() ? a[i] : std::string("(end)")) + "\n";
  diff += "+ " + (i < b.size() ? b[i] : std::string("(end)")) + "\n";
  return diff;
}

inline std::string bytes_diff(const std::vector<uint8_t>& expected,
                              const std::vector<uint8_t>& actual) {
  // The four-iterator form stops at the end of the shorter range. If four expected bytes are
  // followed by a fifth in the actual ones, the text reads "byte 4 of 4/5"; the position counts
  // from 0, unlike the line number in text_diff.
  const auto [a, b] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  return "first difference at byte " + std::to_string(a - expected.begin()) + " of " +
         std::to_string(expected.size()) + "/" + std::to_string(actual.size());
}

inline void expect_same(const Outcome& expected, const Outcome& actual) {
  // Comparing inside EXPECT_TRUE keeps whole images out of the failure text, and the diff is
  // worked out only on failure. A mismatch does not stop the later checks.
  EXPECT_TRUE(expected.image == actual.image)
      << "memory image: " << bytes_diff(expected.image, actual.image);
  EXPECT_TRUE(expected.pixels == actual.pixels)
      << "screen: " << bytes_diff(expected.pixels, actual.pixels);
  EXPECT_TRUE(expected.screen_text == actual.screen_text)
      << "screen text: " << text_diff(expected.screen_text, actual.screen_text);
  EXPECT_TRUE(expected.transcript == actual.transcript)
      << "transcript: " << text_diff(expected.transcript, actual.transcript);
}

}  // namespace ruvo::test
