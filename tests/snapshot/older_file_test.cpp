// Resume files that earlier builds of ruvo wrote, kept in older/: each was left by a headless
// run of its start script (with --mouse and --resume) on the bundled game, and this build
// continues it to the same end as a straight run of the start script and rest.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game_play.h"
#include "snapshot/resume_file.h"
#include "temp_folder.h"

namespace ruvo::test {
namespace {

namespace fs = std::filesystem;

std::string read_older(const std::string& name) {
  std::ifstream in(fs::path(OLDER_DIR) / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OlderResumeFile, PlaysOnAsTheStraightRun) {
  const std::string rest = read_older("rest.txt");
  for (const char* format : {"format-1"}) {
    SCOPED_TRACE(format);
    const Outcome straight =
        GamePlay(read_older(std::string(format) + "-start.txt") + rest).outcome();
    const TempFolder folder;
    folder.write_text(kResumeFileName, read_older(std::string(format) + ".snapshot"));
    Options options;
    options.headless = true;
    options.resume = ResumeChoice::kResume;
    ::testing::internal::CaptureStderr();
    const GamePlay resumed(rest, resume_plan(options, folder.path(), false));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "");
    expect_same(straight, resumed.outcome());
  }
}

}  // namespace
}  // namespace ruvo::test
