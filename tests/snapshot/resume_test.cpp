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

ResumePlan plan_for(const TempFolder& folder, bool headless, std::optional<bool> resume) {
  Options options;
  options.headless = headless;
  options.save_dir = folder.path();
  options.resume = resume;
  return resume_plan(options, folder.path());
}

TEST(Resume, AResumedRunGoesOnAsTheRunItWasTakenFrom) {
  const TempFolder folder;
  const Outcome whole = GamePlay(std::string(kStart) + kRest).outcome();

  const GamePlay first(kStart, plan_for(folder, true, true));
  EXPECT_EQ(first.finish_error, "");
  const std::filesystem::path file = folder.path() / kResumeFileName;
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_LT(std::filesystem::file_size(file), 64u * 1024) << "a resume file should be small";

  const GamePlay resumed(kRest, plan_for(folder, true, true));
  expect_same(whole, resumed.outcome());
}

TEST(Resume, StoredAndZlibPayloadsResumeAlike) {
  const TempFolder folder;
  const Outcome whole = GamePlay(std::string(kStart) + kRest).outcome();
  GamePlay first(kStart, plan_for(folder, true, true));
  const std::string written = folder.read(kResumeFileName);
  auto decoded = decode_snapshot_file(
      {reinterpret_cast<const uint8_t*>(written.data()), written.size()}, first.program());
  ASSERT_TRUE(std::holds_alternative<StoredSnapshot>(decoded)) << std::get<std::string>(decoded);
  for (const Compression compression : {Compression::kStored, Compression::kZlib}) {
    SCOPED_TRACE(std::string(compression_name(compression)));
    const std::vector<uint8_t> file = encode_snapshot_file(
        std::get<StoredSnapshot>(decoded), game_identity(first.program()), compression);
    EXPECT_EQ(std::string(file.begin() + 28, file.begin() + 36),
              std::string(compression_name(compression))
                  .append(8 - compression_name(compression).size(), '\0'));
    folder.write(kResumeFileName, file);
    const GamePlay resumed(kRest, plan_for(folder, true, true));
    expect_same(whole, resumed.outcome());
  }
}

TEST(Resume, AHeadlessRunStartsANewGameUnlessToldToResume) {
  const TempFolder folder;
  GamePlay(kStart, plan_for(folder, true, true));
  const std::string file = folder.read(kResumeFileName);

  const Outcome fresh = GamePlay("{Enter}i\n").outcome();
  expect_same(fresh, GamePlay("{Enter}i\n", plan_for(folder, true, std::nullopt)).outcome());
  expect_same(fresh, GamePlay("{Enter}i\n", plan_for(folder, true, false)).outcome());
  EXPECT_EQ(folder.read(kResumeFileName), file) << "a run that does not resume leaves the file";
}

TEST(Resume, TheWindowAsksAndAlwaysLeavesAResumeFile) {
  const TempFolder folder;
  const ResumePlan window = plan_for(folder, false, std::nullopt);
  EXPECT_EQ(window.start, ResumePlan::Start::kAsk);
  EXPECT_TRUE(window.write_at_end);
  EXPECT_EQ(plan_for(folder, false, false).start, ResumePlan::Start::kNewGame);
  EXPECT_TRUE(plan_for(folder, false, false).write_at_end);
  EXPECT_EQ(plan_for(folder, false, true).start, ResumePlan::Start::kContinue);
  EXPECT_EQ(window.file, folder.path() / kResumeFileName);
}

}  // namespace
}  // namespace ruvo::test
