// The ruvo binary under unlucky and hostile conditions: killed while saving, a printer pipe
// whose reader quits, full disks, a program that never waits for the player.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

#include "e2e_fixture.h"
#include "shell_command.h"

namespace ruvo {
namespace {

using Clock = std::chrono::steady_clock;

// A complete save of the saver program: 4,096 bytes, all the same.
bool complete_save(const std::string& save) {
  return save.size() == 4096 && std::count(save.begin(), save.end(), save[0]) == 4096;
}

// ruvo saves over and over and is killed at random moments; between the kills a reader keeps
// reading the saved game, as a restore in another instance would. Once a save exists, the
// file is there at every moment and always one complete save, the old one or the new one.
TEST_F(EndToEnd, AKillAtAnyMomentOfASaveLeavesACompleteSave) {
  make_game("saver");
  const fs::path save = game() / "KEEPER.GAM";
  const std::vector<std::string> arguments = {"--headless", "--save-dir", game().string(),
                                              "--no-printer", game().string()};
  // The first run measures how long ruvo takes to its first save on this machine now.
  const auto first_start = Clock::now();
  const pid_t first = start(arguments);
  ASSERT_NE(first, 0);
  while (!fs::exists(save) && Clock::now() - first_start < std::chrono::seconds(60)) {
  }
  const auto to_first_save = Clock::now() - first_start;
  kill(first, SIGKILL);
  finish(first);
  ASSERT_TRUE(fs::exists(save)) << read_file(err_file());
  const auto longest_life =
      std::chrono::duration_cast<std::chrono::microseconds>(3 * to_first_save).count() + 10000;

  std::minstd_rand random(12345);
  int kills = 0, reads = 0, different_saves = 0;
  char last_value = 0;
  const auto end = Clock::now() + std::chrono::seconds(3);
  while (Clock::now() < end) {
    const pid_t pid = start(arguments);
    ASSERT_NE(pid, 0);
    const auto kill_at = Clock::now() + std::chrono::microseconds(random() % longest_life);
    while (Clock::now() < kill_at) {
      const std::string contents = read_file(save);
      ASSERT_TRUE(complete_save(contents)) << "size " << contents.size() << " after " << kills;
      ++reads;
      if (contents[0] != last_value) ++different_saves, last_value = contents[0];
    }
    kill(pid, SIGKILL);
    EXPECT_EQ(finish(pid), -1) << "ruvo ended by itself: " << read_file(err_file());
    ++kills;
    ASSERT_TRUE(complete_save(read_file(save))) << "after kill " << kills;
  }
  EXPECT_GT(different_saves, 2) << "the kills must fall amid saves";
  RecordProperty("kills", kills);
  RecordProperty("reads", reads);
}

// A game program cut to its first instruction runs on through the zeros after it forever:
// headless, the run ends after the instruction budget with a message and status 1.
TEST_F(EndToEnd, ARunawayProgramEndsAfterTheInstructionBudget) {
  make_game("registers");
  write("RUVO1", {0x70, 0x2A});
  const RunResult r = run({"--headless", "--max-instructions", "10000000", "--save-dir",
                           game().string(), game().string()});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("instructions without waiting for the player"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("limit of 10000000"), std::string::npos) << r.err;
}

// A program that never waits for the player still ends at SIGTERM in the terminal, with the
// status a shell expects.
TEST_F(EndToEnd, ARunawayProgramInTheTerminalEndsAtSigterm) {
  make_game("registers");
  write("RUVO1", {0x70, 0x2A});
  const pid_t pid = start({"--text", "--save-dir", game().string(), game().string()});
  ASSERT_NE(pid, 0);
  // Once it has computed for a while (its CPU time in /proc), the signals are in place.
  for (long ticks = 0; ticks < 20;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int n = 1; n <= 14 && stat >> field; ++n) {
    }
    ticks = stat ? std::stol(field) : 20;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGTERM);
  EXPECT_EQ(finish(pid), 128 + SIGTERM) << read_file(err_file());
}

// One service call can do unbounded work for the program: a long message printed into the
// status line scrolls the main window without a "<MORE>". That work counts against the budget
// as instructions do, so such a run ends with the budget's message too; with room for it, the
// message is printed to its end.
TEST_F(EndToEnd, WorkInsideAServiceCountsAgainstTheInstructionBudget) {
  make_game("long_message");
  std::string source = "= 1\n";
  for (int line = 0; line < 4000; ++line) source += "abcdefgh ijkl mnop qrst\n";
  std::ofstream(game() / "messages.txt") << source;
  const std::string build = std::string(RUVO_MSG) + " " + (game() / "messages.txt").string() +
                            " --table " + (game() / "RUVO2").string() + " --stream " +
                            (game() / "RUVO3").string();
  ASSERT_EQ(std::system(build.c_str()), 0) << build;
  const RunResult limited = run({"--headless", "--max-instructions", "10000000", "--save-dir",
                                 game().string(), game().string()});
  EXPECT_EQ(limited.status, 1) << limited.err;
  EXPECT_NE(limited.err.find("instructions without waiting for the player"), std::string::npos)
      << limited.err;
  const RunResult room = run({"--headless", "--save-dir", game().string(), game().string()});
  EXPECT_EQ(room.status, 3) << room.err;  // the message printed, then the input ended
}

// A count of words can make one service scan the dictionary segment 65,535 times over: the
// bytes it scans count against the budget too.
TEST_F(EndToEnd, ScanningInsideAServiceCountsAgainstTheInstructionBudget) {
  make_game("skip_words");
  const RunResult r = run({"--headless", "--max-instructions", "10000000", "--save-dir",
                           game().string(), game().string()});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("instructions without waiting for the player"), std::string::npos) << r.err;
}

// With too little memory, or too few files, a run ends with one line that says so, never with
// an abort; the game's own message for a data file it cannot read stays. Run on a build without
// the sanitizers, which need more of both than these limits leave.
TEST_F(EndToEnd, HostLimitsEndTheRunWithTheirCause) {
  const std::string binary = RUVO_UNSANITIZED_BINARY;
  if (binary.empty() || !fs::exists(binary)) GTEST_SKIP() << "no ruvo without the sanitizers";
  struct Case {
    std::string limit;
    std::string front_end;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"ulimit -v 11000", "--headless --keys look{Enter}", 1, "ruvo: not enough memory for "},
      {"ulimit -v 11000", "--text", 1, "ruvo: not enough memory for "},
      {"ulimit -v 100000", "--headless --keys look{Enter}", 3, "ruvo: headless input exhausted"},
      {"ulimit -n 4", "--headless", 1, "Cannot read D:\\RUVO4"},
  };
  for (const Case& c : cases) {
    // The files this process has open would count against the limit: they are closed first.
    const std::string command = "exec 3<&- 4<&- 5<&- 6<&- 7<&- 8<&- 9<&-; " + c.limit + "; " +
                                binary + " " + c.front_end + " --save-dir " +
                                folder.path().string() + " " GAME_DIR " </dev/null";
    const test::CommandOutcome r = test::run_command("bash -c " + test::shell_quoted(command));
    EXPECT_EQ(r.status, c.status) << command << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << command << "\n" << r.output;
    if (c.limit == "ulimit -n 4") {
      EXPECT_NE(r.output.find("Too many open files"), std::string::npos) << r.output;
    }
  }
}

// A save folder deeper than the host takes in one path (PATH_MAX) still takes saved games.
TEST(DeepSaveFolder, TakesSavedGames) {
  test::TempFolder folder;
  const std::string steps = "cd " + test::shell_quoted(folder.path()) +
                            "; for level in $(seq 45); do mkdir " + std::string(100, 'd') +
                            " && cd " + std::string(100, 'd') + " || exit 9; done; ";
  std::ofstream(folder.path() / "save.txt") << "{Enter}save\ndeep\n";
  const std::string play = steps + RUVO_BINARY " --headless --script " +
                           test::shell_quoted(folder.path() / "save.txt") +
                           " --save-dir . " GAME_DIR "; ls";
  const test::CommandOutcome r = test::run_command("bash -c " + test::shell_quoted(play));
  EXPECT_NE(r.output.find("deep.GAM"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("cannot save"), std::string::npos) << r.output;
  // The tree is removed from its top down, one level at a time.
  test::run_command("cd " + test::shell_quoted(folder.path()) +
                    "; for level in $(seq 45); do cd d* || break; done; while [ \"$PWD\" != " +
                    test::shell_quoted(folder.path()) + " ]; do rm -f -- *; cd ..; rmdir d*; done");
}

// Outputs that cannot be written (a full disk) fail the run with their path.
TEST_F(EndToEnd, OutputsThatCannotBeWrittenFailTheRun) {
  make_game("wait_input");
  const std::vector<std::vector<std::string>> cases = {
      {"--keys", "go\n", "--screen-text", "/dev/full"},
      {"--keys", "{text /dev/full}go\n"},
      {"--keys", "{shot /dev/full}go\n"},
      {"--keys", "go\n", "--trace", "/dev/full"},
      {"--keys", "go\n", "--dump-image", "/dev/full"},
  };
  for (std::vector<std::string> arguments : cases) {
    const std::string what = arguments[1] + " " + arguments.back();
    arguments.insert(arguments.end(), {"--save-dir", game().string(), game().string()});
    const RunResult r = run(arguments);
    EXPECT_EQ(r.status, 1) << what << ": " << r.err;
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << what << ": " << r.err;
    EXPECT_NE(r.err.find("/dev/full: No space left on device"), std::string::npos)
        << what << ": " << r.err;
  }
}

// Whatever stands where the resume file should be is refused at once with its reason, and the
// game starts anew: nothing blocks, aborts or is read past the resume file's limit.
TEST_F(EndToEnd, WhatStandsInPlaceOfTheResumeFileIsRefusedAtOnce) {
  make_game("wait_input");
  const struct {
    const char* what;
    std::function<void(const fs::path&)> put;
    const char* reason;
  } cases[] = {
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "it is a folder"},
      {"a FIFO", [](const fs::path& file) { mkfifo(file.c_str(), 0600); },
       "it is a FIFO, not a regular file"},
      {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       "it is a device, not a regular file"},
      {"a gigabyte",
       [](const fs::path& file) {
         std::ofstream{file};
         fs::resize_file(file, uintmax_t{1} << 30);
       },
       "it is too large"},
  };
  for (const auto& c : cases) {
    const fs::path saves = folder.path() / "saves";
    fs::remove_all(saves);
    fs::create_directory(saves);
    c.put(saves / "ruvo-resume.snapshot");
    const RunResult r =
        run({"--resume", "--keys", "go\n", "--save-dir", saves.string(), game().string()});
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("resume file " + (saves / "ruvo-resume.snapshot").string() +
                         " is refused: " + c.reason),
              std::string::npos)
        << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("a new game starts"), std::string::npos) << c.what << ": " << r.err;
  }
}

}  // namespace
}  // namespace ruvo
