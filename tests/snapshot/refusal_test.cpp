// Resume files that do not fit are refused with a message: the game starts fresh and the file
// is kept. A moment with an open file admits no snapshot.
#include <gtest/gtest.h>

#include <functional>

#include "game_play.h"
#include "machine/machine_state.h"
#include "snapshot/resume_file.h"
#include "snapshot/snapshot_state.h"
#include "temp_folder.h"

namespace ruvo::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A good file is made once; each case then spoils a copy and starts a run on it. The run must name
// the fault, end as a new game does and leave the spoiled bytes under the .refused name.
TEST(Refusal, AResumeFileThatDoesNotFitIsRefusedAndKept) {
  const TempFolder made;
  Options options;
  options.headless = true;
  options.resume = ResumeChoice::kResume;
  options.save_dir = made.path();
  GamePlay("{Enter}x shell\n", resume_plan(options, *options.save_dir, false)).outcome();
  const std::string good = made.read(kResumeFileName);
  // The cases cut 100 bytes off the end, which would wrap below zero for a shorter file, and flip
  // the middle byte: at 101 bytes that is byte 50, past the 44-byte header.
  ASSERT_GT(good.size(), 100u);
  // The outcome each refused run must match, though it is typed only "i" and no {Enter}.
  const Outcome fresh = GamePlay("{Enter}i\n").outcome();

  const struct {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* message;
  } cases[] = {
      {"not a snapshot",
       [](Bytes& b) {
         // Five bytes are fewer than a header, yet the answer is not "truncated" as for 30 bytes:
         // what the file is gets judged before its length.
         b.assign({'h', 'e', 'l', 'l', 'o'});
       },
       "not a ruvo"},
      {"another version", [](Bytes& b) { b[8] = 99; }, "another version of ruvo (format 99"},
      {"another game", [](Bytes& b) { b[12] ^= 1; }, "another game"},
      {"a wrong size of its state", [](Bytes& b) { b[20] ^= 1; }, "it is damaged (its"},
      {"truncated header", [](Bytes& b) { b.resize(30); }, "truncated"},
      {"truncated", [](Bytes& b) { b.resize(b.size() - 100); }, "truncated"},
      {"corrupted", [](Bytes& b) { b[b.size() / 2] ^= 0x40; }, "checksum does not match"},
      {"bytes after its end", [](Bytes& b) { b.push_back(0); }, "after its end"},
      {"an unknown compression", [](Bytes& b) { std::copy_n("xz\0\0\0\0\0", 8, &b[28]); },
       "it is kept as \"xz\", which this build of ruvo cannot read"},
      {"a compression without a name", [](Bytes& b) { b[28] = 0xFF; },
       "its compression has no name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, since a .refused file left by the one before would keep this run
    // from setting its own aside.
    const TempFolder folder;
    Bytes bad(good.begin(), good.end());
    c.spoil(bad);
    folder.write(kResumeFileName, bad);
    options.save_dir = folder.path();

    ::testing::internal::CaptureStderr();
    const GamePlay play("i\n", resume_plan(options, *options.save_dir, false));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    EXPECT_NE(said.find("a new game starts"), std::string::npos) << said;
    expect_same(fresh, play.outcome());
    const std::string kept = folder.read(std::string(kResumeFileName) + ".refused");
    // EXPECT_EQ would print both binary files on a failure.
    EXPECT_TRUE(kept == std::string(bad.begin(), bad.end())) << "the refused file is kept";
  }
}

// With the .refused name taken, the bad file cannot be set aside, so the run writes no moment over
// it and finish_error says so.
TEST(Refusal, AFileRefusedBeforeIsNeverReplaced) {
  const TempFolder folder;
  const std::string refused = std::string(kResumeFileName) + ".refused";
  folder.write_text(kResumeFileName, "not a snapshot");
  folder.write_text(refused, "refused before");
  Options options;
  options.headless = true;
  options.resume = ResumeChoice::kResume;
  options.save_dir = folder.path();
  ::testing::internal::CaptureStderr();
  const GamePlay play("i\n", resume_plan(options, *options.save_dir, false));
  ::testing::internal::GetCapturedStderr();
  EXPECT_NE(play.finish_error.find("this run keeps none"), std::string::npos) << play.finish_error;
  EXPECT_EQ(folder.read(kResumeFileName), "not a snapshot");
  EXPECT_EQ(folder.read(refused), "refused before");
}

TEST(Refusal, NoSnapshotWhileAFileIsOpenOrNoLineIsAwaited) {
  const TempFolder folder;
  folder.write_text("save.dat", "x");
  Options options;
  options.headless = true;
  GamePlay play("{Enter}");
  Program& program = play.program();
  Machine& machine = program.machine;
  EXPECT_EQ(snapshot_refusal(program), "the game is not waiting for a line of input");
  // Holds for the rest of the test; without it the empty answers below, which mean a snapshot is
  // allowed, could not come.
  const AwaitingPlayer line(machine, Awaited::kLine);
  EXPECT_EQ(snapshot_refusal(program), "");
  machine.drives.mount('Q', folder.path());
  const std::optional<uint16_t> handle = machine.dos.open("Q:SAVE.DAT");
  ASSERT_TRUE(handle);
  EXPECT_EQ(snapshot_refusal(program), "the game has a file open");
  // Closing lifts the refusal: it depends on the files open now, not on one having been opened.
  machine.dos.close(*handle);
  EXPECT_EQ(snapshot_refusal(program), "");
}

}  // namespace
}  // namespace ruvo::test
