// The kept moment under kill -9 at random instants: ruvo on a tty (tmux) and fed from a pipe
// with --resume, each killed after N lines while its moment may be on its way to the disk.
// The next run always continues at the moment of line N or of the one before (the game's
// move count says which): never a new game, never a damaged file. The runs go on from each
// other's moments, so a new game anywhere breaks the count.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "shell_command.h"
#include "temp_folder.h"

extern char** environ;

namespace ruvo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kLinesPerRun = 3;
constexpr auto kTimeEach = 150s;  // for each way of running, however many kills that makes
constexpr int kMostKills = 150;
constexpr auto kLongestWait = 30s;
constexpr int kMovesBeforeTheEnd = 140;

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The process waits in a read of its standard input: its main thread, which reads the
// player's lines, has asked for the next one.
bool reading_input(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string fd;
  in >> number >> fd;
  return number == SYS_read && fd == "0x0";
}

// Calls `done` until it holds, for up to kLongestWait.
template <class Condition>
bool wait_until(Condition done) {
  const auto deadline = Clock::now() + kLongestWait;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// The move count of the first status line in `text` after `from`; none when there is none.
std::optional<int> moves_in(const std::string& text, std::size_t from = 0) {
  static const std::regex status(R"(\[ [A-Z ]+ \| MOVES (\d+) \| SCORE \d+ \])");
  std::smatch match;
  const std::string rest = text.substr(std::min(from, text.size()));
  if (!std::regex_search(rest, match, status)) return std::nullopt;
  return std::stoi(match[1]);
}

// The temporary files of the resume file's writes in `folder`.
int leftovers(const fs::path& folder) {
  int found = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    found += entry.path().filename().string().starts_with(".ruvo-resume.snapshot.ruvo-");
  return found;
}

// The process that the shell of tmux's pane started (`display`: the command that shows the
// pane's values); 0 while there is none.
pid_t ruvo_in_pane(const std::string& display) {
  const std::string shell = test::run_command(display + " '#{pane_pid}'").output;
  if (shell.empty() || shell.find_first_not_of("0123456789\n") != std::string::npos) return 0;
  const std::string child =
      test::run_command("ps -o pid= --ppid " + shell.substr(0, shell.find('\n'))).output;
  char* end = nullptr;
  const long pid = std::strtol(child.c_str(), &end, 10);
  return end != child.c_str() ? static_cast<pid_t>(pid) : 0;
}

class KilledRuns : public testing::Test {
 protected:
  // The line for the n-th move: to the jetty and back, each a move.
  static std::string line(int n) { return n % 2 == 0 ? "e" : "w"; }
  // A moment of 0 moves is the game's first line: a new game shows its opening after the
  // status; a resumed one the first room at once.
  void expect_continued(int moves, int expected_moves, const std::string& shown) {
    EXPECT_TRUE(moves == expected_moves || moves == expected_moves - 1)
        << "after " << kills_ << " kills: " << moves << " moves, not " << expected_moves
        << " or one fewer\n"
        << shown;
    EXPECT_EQ(shown.find("cannot be continued"), std::string::npos) << shown;
    if (!fresh_) {
      EXPECT_EQ(shown.find("Pondering"), std::string::npos) << shown;
    }
    fresh_ = false;
  }
  // Kills `pid` at a random instant of the next few milliseconds, while the moment of the line
  // it waits for may still be on its way to the disk.
  void kill_soon(pid_t pid) {
    std::this_thread::sleep_for(std::chrono::microseconds(random_() % 15000));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ++kills_;
    EXPECT_LE(leftovers(saves()), 1) << "the leftovers of killed writes pile up";
  }
  fs::path saves() const { return folder_.path() / "saves"; }
  // The ship is lost at the 150th move, and the game ends: before that the moment goes and the
  // next run starts a new game.
  void start_again_before_the_end(int& moves) {
    if (moves < kMovesBeforeTheEnd) return;
    fs::remove(saves() / "ruvo-resume.snapshot");
    moves = 0;
    fresh_ = true;
  }

  test::TempFolder folder_;
  std::minstd_rand random_{2027};
  int kills_ = 0;
  bool fresh_ = true;  // the next run starts a new game
};

// ruvo --text --resume, its lines written into a pipe one at a time.
TEST_F(KilledRuns, APipedResumeContinuesAtTheLastLineOrTheOneBefore) {
  fs::create_directories(saves());
  int moves = 0;  // of the moment the last run was killed at, had it been written
  const auto end = Clock::now() + kTimeEach;
  while (Clock::now() < end && kills_ < kMostKills && !HasFailure()) {
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    const fs::path out = folder_.path() / "out.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, input[0], 0);
    posix_spawn_file_actions_addclose(&files, input[1]);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {RUVO_BINARY,  "--text",         "--resume",
                                     "--save-dir", saves().string(), GAME_DIR};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, RUVO_BINARY, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    close(input[0]);

    ASSERT_TRUE(wait_until([&] { return reading_input(pid); })) << read_file(out);
    const std::string shown = read_file(out);
    const std::optional<int> resumed = moves_in(shown);
    ASSERT_TRUE(resumed) << shown;
    expect_continued(*resumed, moves, shown);
    moves = *resumed;
    for (int n = 0; n < kLinesPerRun; ++n) {
      const std::string text = line(moves + n) + "\n";
      const int echoes = count(read_file(out), "\n> ");
      ASSERT_EQ(write(input[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
      // Read (its echo comes before the next line is read), played, and the next line asked for.
      ASSERT_TRUE(wait_until([&] {
        return count(read_file(out), "\n> ") > echoes && reading_input(pid);
      })) << read_file(out);
    }
    moves += kLinesPerRun;
    kill_soon(pid);
    close(input[1]);
    start_again_before_the_end(moves);
  }
  RecordProperty("kills", kills_);
}

// ruvo --text on a terminal: the kept moment is offered and continued with Enter.
TEST_F(KilledRuns, ATerminalGameContinuesAtTheLastLineOrTheOneBefore) {
  if (!testing::internal::FilePath("/usr/bin/tmux").FileOrDirectoryExists())
    GTEST_SKIP() << "no tmux";
  fs::create_directories(saves());
  const std::string tmux = "tmux -L ruvo-kills-" + std::to_string(getpid());
  struct Server {
    const std::string& tmux;
    ~Server() { test::run_command(tmux + " kill-server"); }
  } server{tmux};
  // A session that keeps the server up while the runs' sessions come and go.
  test::run_command(tmux + " new-session -d -s keep 'sleep 600'");
  int moves = 0;
  const auto end = Clock::now() + kTimeEach;
  while (Clock::now() < end && kills_ < kMostKills && !HasFailure()) {
    // A session of its own for each run, on one server that lives through the test.
    const std::string session = "run" + std::to_string(kills_);
    test::run_command(tmux + " new-session -d -s " + session + " -x 100 -y 50 \"" + RUVO_BINARY +
                      " --text --save-dir " + saves().string() + " " + GAME_DIR + "; sleep 60\"");
    pid_t pid = 0;
    ASSERT_TRUE(wait_until([&] {
      return (pid = ruvo_in_pane(tmux + " display -p -t " + session)) != 0;
    })) << test::run_command(tmux + " display -p -t " + session + " '#{pane_pid}'").output;
    auto screen = [&] {
      return test::run_command(tmux + " capture-pane -p -S -300 -t " + session).output;
    };
    ASSERT_TRUE(wait_until([&] { return reading_input(pid); })) << screen();
    if (!fresh_) {
      ASSERT_NE(screen().find("Continue where you left off?"), std::string::npos) << screen();
      test::run_command(tmux + " send-keys -t " + session + " Enter");
      ASSERT_TRUE(wait_until([&] { return moves_in(screen()) && reading_input(pid); }));
    }
    const std::string shown = screen();
    const std::optional<int> resumed = moves_in(shown);
    ASSERT_TRUE(resumed) << shown;
    expect_continued(*resumed, moves, shown);
    moves = *resumed;
    for (int n = 0; n < kLinesPerRun; ++n) {
      test::run_command(tmux + " send-keys -t " + session + " " + line(moves + n) + " Enter");
      // Played, its status shown as the next line is asked for.
      const std::string status = " | MOVES " + std::to_string(moves + n + 1) + " |";
      ASSERT_TRUE(wait_until([&] {
        return screen().find(status) != std::string::npos && reading_input(pid);
      })) << screen();
    }
    moves += kLinesPerRun;
    kill_soon(pid);
    test::run_command(tmux + " kill-session -t " + session);
    start_again_before_the_end(moves);
  }
  RecordProperty("kills", kills_);
}

}  // namespace
}  // namespace ruvo
