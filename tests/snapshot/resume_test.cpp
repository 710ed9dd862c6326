// A resume file written at the end of one run and continued in the next: the game goes on
// exactly as the run it was taken from.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_play.h"
#include "snapshot/resume_file.h"
#include "snapshot/snapshot_file.h"
#include "snapshot/snapshot_state.h"
#include "temp_folder.h"

namespace ruvo::test {
namespace {

// A menu choice (Text, Brief) and to the jetty, whose picture replaces the beach's; then the
// last line recalled (Esc) and given again, back west to the beach and a look.
constexpr const char* kStart = "{Enter}{wait 20}{click 240 215}{click 240 231}x shell\ne\n";
constexpr const char* kRest = "{Esc}\nw\nlook\n";

ResumePlan plan_for(const TempFolder& folder, ResumeChoice resume, bool interactive = false) {
  Options options;
  options.save_dir = folder.path();
  options.resume = resume;
  return resume_plan(options, folder.path(), interactive);
}

TEST(Resume, AResumedRunGoesOnAsTheRunItWasTakenFrom) {
  const TempFolder folder;
  const Outcome whole = GamePlay(std::string(kStart) + kRest).outcome();

  const GamePlay first(kStart, plan_for(folder, ResumeChoice::kResume));
  EXPECT_EQ(first.finish_error, "");
  const std::filesystem::path file = folder.path() / kResumeFileName;
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_LT(std::filesystem::file_size(file), 64u * 1024) << "a resume file should be small";

  const GamePlay resumed(kRest, plan_for(folder, ResumeChoice::kResume));
  expect_same(whole, resumed.outcome());
}

TEST(Resume, StoredAndZlibPayloadsResumeAlike) {
  const TempFolder folder;
  const Outcome whole = GamePlay(std::string(kStart) + kRest).outcome();
  GamePlay first(kStart, plan_for(folder, ResumeChoice::kResume));
  const std::string written = folder.read(kResumeFileName);
  auto decoded = decode_snapshot_file(
      {reinterpret_cast<const uint8_t*>(written.data()), written.size()}, first.program());
  ASSERT_TRUE(std::holds_alternative<StoredSnapshot>(decoded)) << std::get<std::string>(decoded);
  for (const Compression compression : {Compression::kStored, Compression::kZlib}) {
    SCOPED_TRACE(std::string(compression_name(compression)));
    const std::vector<uint8_t> file = encode_snapshot_file(
        std::get<StoredSnapshot>(decoded), snapshot_writing(first.program()), compression);
    EXPECT_EQ(std::string(file.begin() + 28, file.begin() + 36),
              std::string(compression_name(compression))
                  .append(8 - compression_name(compression).size(), '\0'));
    folder.write(kResumeFileName, file);
    const GamePlay resumed(kRest, plan_for(folder, ResumeChoice::kResume));
    expect_same(whole, resumed.outcome());
  }
}

TEST(Resume, AHeadlessRunStartsANewGameUnlessToldToResume) {
  const TempFolder folder;
  GamePlay(kStart, plan_for(folder, ResumeChoice::kResume)).outcome();
  const std::string file = folder.read(kResumeFileName);

  const Outcome fresh = GamePlay("{Enter}i\n").outcome();
  expect_same(fresh, GamePlay("{Enter}i\n", plan_for(folder, ResumeChoice::kAsk)).outcome());
  expect_same(fresh, GamePlay("{Enter}i\n", plan_for(folder, ResumeChoice::kNoResume)).outcome());
  EXPECT_EQ(folder.read(kResumeFileName), file) << "a run that does not resume leaves the file";
}

// Only a run that continued the kept moment, chose a new game on purpose, or has a person
// playing with no moment kept, writes its own.
TEST(Resume, ARunKeepsItsMomentsOnlyWhereItMayReplaceTheKeptOne) {
  using Start = ResumePlan::Start;
  const struct {
    ResumeChoice choice;
    bool interactive;
    Start start;
    bool keeps;
  } cases[] = {
      {ResumeChoice::kAsk, true, Start::kAsk, true},
      {ResumeChoice::kAsk, false, Start::kNewGame, false},
      {ResumeChoice::kResume, false, Start::kContinue, true},
      {ResumeChoice::kPrevious, true, Start::kContinue, true},
      {ResumeChoice::kNewGame, false, Start::kNewGame, true},
      {ResumeChoice::kNoResume, true, Start::kNewGame, false},
  };
  const TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice) * 2 + c.interactive);
    const ResumePlan plan = plan_for(folder, c.choice, c.interactive);
    EXPECT_EQ(plan.start, c.start);
    EXPECT_EQ(plan.keeps_moments, c.keeps);
    EXPECT_EQ(plan.kept, folder.path() / kResumeFileName);
    EXPECT_EQ(plan.from, c.choice == ResumeChoice::kPrevious ? plan.previous : plan.kept);
  }
}

// A new game chosen on purpose keeps the moment it replaces as the previous one, and
// --resume=previous goes on from there; the moment it left becomes the previous one in turn.
TEST(Resume, ANewGameKeepsTheMomentItReplacesAsThePreviousOne) {
  const TempFolder folder;
  const Outcome whole = GamePlay(std::string(kStart) + kRest).outcome();
  GamePlay(kStart, plan_for(folder, ResumeChoice::kResume)).outcome();
  const std::string first = folder.read(kResumeFileName);

  GamePlay("{Enter}i\n", plan_for(folder, ResumeChoice::kNewGame)).outcome();
  const std::string second = folder.read(kResumeFileName);
  EXPECT_NE(second, first);
  EXPECT_EQ(folder.read(kPreviousMomentFileName), first);

  const GamePlay resumed(kRest, plan_for(folder, ResumeChoice::kPrevious));
  expect_same(whole, resumed.outcome());
  EXPECT_EQ(folder.read(kPreviousMomentFileName), second);
}

}  // namespace
}  // namespace ruvo::test
