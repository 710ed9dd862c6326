// Resume in the real window under a private X server: the window closed as a person closes
// it (the window manager's delete request), the resume file continued headless, and the next
// window asking whether to continue.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "close_window.h"
#include "png_image.h"
#include "shell_command.h"
#include "temp_folder.h"
#include "wait_until.h"
#include "xvfb_display.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ResumeWindow : public ::testing::Test {
 protected:
  // Starts the bundled game in the window and gives it the keyboard; the window's id, 0 if
  // none showed. Its standard error goes to a file, where it says when the player is first
  // waited for (RUVO_REPORT_FIRST_WAIT).
  unsigned long open_window(const std::vector<std::string>& options = {}) {
    ++runs_;
    const fs::path said = folder_.path() / ("said-" + std::to_string(runs_) + ".txt");
    said_ = said;
    std::vector<std::string> arguments = {RUVO_BINARY, "--save-dir", folder_.path().string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(GAME_DIR);
    pid_ = testing::spawn_reporting_first_wait(arguments, said);
    if (pid_ == 0) return 0;
    const std::string id =
        test::run_command("timeout 20 xdotool search --sync --onlyvisible --pid " +
                          std::to_string(pid_) + " --name .")
            .output;
    if (id.empty()) return 0;
    const unsigned long window = std::stoul(id);
    test::run_command("xdotool windowfocus --sync " + std::to_string(window));
    return window;
  }
  // Until the window says the game first waits for the player: the title, or after a resume,
  // the line it continues at.
  bool first_wait_shown() {
    return test::wait_until([&] { return said().find("first wait shown") != std::string::npos; },
                            60s);
  }
  // Types, then waits until the game has taken the line and waits for the next one.
  bool line_typed(const std::string& xdotool_arguments) {
    const std::size_t waits = line_waits();
    test::run_command("xdotool " + xdotool_arguments);
    return test::wait_until([&] { return line_waits() > waits; }, 60s);
  }
  std::string said() const { return folder_.read(said_.filename()); }
  // The waits for a line the window has begun.
  std::size_t line_waits() const {
    const std::string text = said();
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find("ruvo: line wait ", at)) != std::string::npos; ++at)
      ++count;
    return count;
  }
  // The screen text of a headless run that continues from the resume file with `typed`.
  std::string resumed_headless(const std::string& typed) {
    const fs::path text = folder_.path() / "screen.txt";
    test::run_command(std::string(RUVO_BINARY) + " --resume --save-dir " +
                      test::shell_quoted(folder_.path()) + " --keys '" + typed +
                      "' --screen-text " + test::shell_quoted(text) + " " + GAME_DIR);
    return folder_.read("screen.txt");
  }

  testing::XvfbDisplay display_;
  test::TempFolder folder_;
  pid_t pid_ = 0;
  int runs_ = 0;
  fs::path said_;
};

TEST_F(ResumeWindow, ClosingTheWindowLeavesTheMomentToContinueFrom) {
  if (!display_.ready() || !testing::have_program("xdotool")) GTEST_SKIP() << "no Xvfb/xdotool";
  const unsigned long window = open_window();
  ASSERT_NE(window, 0u);
  // The title, answered once it waits (a key typed while it still draws may be flushed).
  ASSERT_TRUE(first_wait_shown()) << said();
  ASSERT_TRUE(line_typed("key Return")) << said();
  ASSERT_TRUE(line_typed("type e && xdotool key Return")) << said();  // east, to the jetty
  ASSERT_TRUE(testing::close_window(window));
  EXPECT_EQ(testing::wait_for_exit(pid_, 30s), 0);
  ASSERT_TRUE(fs::exists(folder_.path() / "ruvo-resume.snapshot"));

  // Headless, told to resume: at the jetty, where the window was closed.
  const std::string jetty = resumed_headless("look\n");
  EXPECT_NE(jetty.find("JETTY"), std::string::npos) << jetty;

  // The window asks; Enter continues at the jetty, where "i" is typed before it is closed.
  const unsigned long again = open_window();
  ASSERT_NE(again, 0u);
  test::run_command("xdotool key Return");
  ASSERT_TRUE(first_wait_shown()) << said();
  ASSERT_TRUE(line_typed("type i && xdotool key Return")) << said();
  ASSERT_TRUE(testing::close_window(again));
  EXPECT_EQ(testing::wait_for_exit(pid_, 30s), 0);
  const std::string after = resumed_headless("");
  EXPECT_NE(after.find("JETTY"), std::string::npos) << after;
  EXPECT_NE(after.find("> i\n"), std::string::npos) << after;
}

// The cells of the 80x25 screen where two screenshots differ, as "row,column".
std::vector<std::string> cells_that_differ(const fs::path& a, const fs::path& b) {
  std::string error;
  const std::optional<tools::RgbImage> one = tools::read_png(a, error);
  const std::optional<tools::RgbImage> two = tools::read_png(b, error);
  if (!one || !two || one->width != two->width || one->height != two->height)
    return {"unreadable or of different sizes: " + error};
  std::vector<std::string> cells;
  for (int y = 0; y < one->height; ++y) {
    for (int x = 0; x < one->width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(one->width) +
                             static_cast<std::size_t>(x);
      if (one->pixels[at] == two->pixels[at]) continue;
      const std::string cell = std::to_string(y / 14) + "," + std::to_string(x / 8);
      if (cells.empty() || cells.back() != cell) cells.push_back(cell);
    }
  }
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

// The window's moment outlives a piped terminal run and a headless script in the same save
// folder, which never came from it: the next window continues at the very screen it was
// closed on (but for the line editor's blinking cursor).
TEST_F(ResumeWindow, OtherRunsInTheSaveFolderLeaveTheWindowsMoment) {
  if (!display_.ready() || !testing::have_program("xdotool")) GTEST_SKIP() << "no Xvfb/xdotool";
  const fs::path folder = folder_.path();
  const unsigned long window = open_window({"--screenshot", (folder / "first.png").string(),
                                            "--screen-text", (folder / "first.txt").string()});
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(first_wait_shown()) << said();
  ASSERT_TRUE(line_typed("key Return")) << said();
  ASSERT_TRUE(line_typed("type e && xdotool key Return")) << said();
  ASSERT_TRUE(testing::close_window(window));
  EXPECT_EQ(testing::wait_for_exit(pid_, 30s), 0);
  const std::string moment = folder_.read("ruvo-resume.snapshot");
  ASSERT_FALSE(moment.empty());

  const std::string in_folder =
      std::string(RUVO_BINARY) + " --save-dir " + test::shell_quoted(folder) + " ";
  test::run_command("echo look | " + in_folder + "--text " GAME_DIR);
  test::run_command(in_folder + "--keys '{Enter}i\n' " GAME_DIR);
  EXPECT_TRUE(folder_.read("ruvo-resume.snapshot") == moment) << "the moment was replaced";
  EXPECT_FALSE(fs::exists(folder / "ruvo-resume-previous.snapshot"));

  const unsigned long again = open_window({"--screenshot", (folder / "again.png").string(),
                                           "--screen-text", (folder / "again.txt").string()});
  ASSERT_NE(again, 0u);
  test::run_command("xdotool key Return");  // Continue
  ASSERT_TRUE(first_wait_shown()) << said();
  ASSERT_TRUE(testing::close_window(again));
  EXPECT_EQ(testing::wait_for_exit(pid_, 30s), 0);
  EXPECT_EQ(said().find("refused"), std::string::npos) << said();
  const std::string first_text = folder_.read("first.txt");
  EXPECT_NE(first_text.find("JETTY"), std::string::npos) << first_text;
  EXPECT_EQ(folder_.read("again.txt"), first_text);
  const std::vector<std::string> differ =
      cells_that_differ(folder / "first.png", folder / "again.png");
  EXPECT_LE(differ.size(), 1u) << "more than the cursor's cell: "
                               << ::testing::PrintToString(differ);
  EXPECT_TRUE(folder_.read("ruvo-resume.snapshot") == moment)
      << "the moment continued is the one kept again";

  // SIGTERM while the question waits ends the run, the moment untouched.
  ASSERT_NE(open_window(), 0u);
  kill(pid_, SIGTERM);
  EXPECT_EQ(testing::wait_for_exit(pid_, 30s), 128 + SIGTERM);
  EXPECT_TRUE(folder_.read("ruvo-resume.snapshot") == moment);
}

}  // namespace
}  // namespace ruvo
