// The ruvo binary in its window under a private X server, driven with xdotool: the title, keys
// typed while a picture opens, a quick click, a paste, the exit through SIGINT, the outputs at
// the end, and a fatal error shown in a message box.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "read_file.h"
#include "temp_folder.h"
#include "wait_until.h"
#include "xvfb_display.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::read_file;

std::string last_line(const std::string& text) {
  const std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
  return trimmed.substr(trimmed.rfind('\n') + 1);
}

std::string output_of(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

int run_quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

// ruvo with `args` (after --save-dir) on the display, its standard error in a
// file; RUVO_REPORT_FIRST_WAIT tells when the title is on the screen.
class Ruvo {
 public:
  Ruvo(const fs::path& folder, std::vector<std::string> args) : log_(folder / "stderr.txt") {
    args.insert(args.begin(), {RUVO_BINARY, "--save-dir", folder.string()});
    pid_ = testing::spawn_reporting_first_wait(std::move(args), log_);
  }
  ~Ruvo() {
    if (pid_ > 0 && !ended_) wait_for_exit(0s);
  }
  Ruvo(const Ruvo&) = delete;
  Ruvo& operator=(const Ruvo&) = delete;

  // The title is on the screen and the window has the keyboard.
  bool title_shown() {
    return test::wait_until([&] { return said("first wait shown"); }) &&
           xdotool("windowfocus --sync") == 0;
  }
  // xdotool with `command` on the window of this process.
  int xdotool(const std::string& command) const {
    return run_quietly("xdotool search --sync --onlyvisible --pid " + std::to_string(pid_) +
                       " --name . " + command);
  }
  // The game waits for its `count`th line (count - 1 taken), or has begun its `count`th wait
  // for a choice in an open menu.
  bool line_wait(int count) const {
    return test::wait_until(
        [&] { return said("ruvo: line wait " + std::to_string(count) + "\n"); });
  }
  bool menu_wait(int count) const {
    return test::wait_until(
        [&] { return said("ruvo: menu wait " + std::to_string(count) + "\n"); });
  }
  bool said(const std::string& text) const {
    return read_file(log_).find(text) != std::string::npos;
  }
  void signal(int number) const { kill(pid_, number); }
  int wait_for_exit(std::chrono::seconds limit) {
    ended_ = true;
    return testing::wait_for_exit(pid_, limit);
  }
  std::string errors() const { return read_file(log_); }
  std::string geometry() const {
    return output_of("xdotool search --onlyvisible --pid " + std::to_string(pid_) +
                     " --name . getwindowgeometry");
  }
  pid_t pid() const { return pid_; }

 private:
  fs::path log_;
  pid_t pid_ = 0;
  bool ended_ = false;
};

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display.ready() || !testing::have_program("xdotool")) GTEST_SKIP() << "no Xvfb/xdotool";
    setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);  // the window's place
  }
  testing::XvfbDisplay display;
  test::TempFolder folder;
};

TEST_F(Window, TypedKeysReachTheGameWhichQuits) {
  const fs::path game = folder.path() / "keeper";
  fs::create_directories(game);
  fs::copy_file(fs::path(PROGRAMS_DIR) / "wait_input" / "RUVO1", game / "RUVO1");
  for (const char* name : {"RUVO0", "RUVO2", "RUVO3"}) std::ofstream(game / name).flush();
  std::ofstream(game / "RUVO4", std::ios::binary) << std::string(256, '\xFF');

  const fs::path dump = folder.path() / "image.bin", shot = folder.path() / "end.png";
  Ruvo ruvo(folder.path(),
            {"--dump-image", dump.string(), "--screenshot", shot.string(), game.string()});
  const std::string find = "xdotool search --sync --onlyvisible --name '^ruvo - keeper$'";
  EXPECT_EQ(run_quietly("timeout 20 " + find), 0) << "no window titled \"ruvo - keeper\"";
  run_quietly(find + " windowfocus --sync");
  run_quietly("xdotool type g && xdotool key Return");

  EXPECT_EQ(ruvo.wait_for_exit(30s), 0);
  const std::string image = read_file(dump);
  ASSERT_EQ(image.size(), 65536u);
  EXPECT_EQ(image[0x0B], 'g');  // D2.b: the first character typed
  EXPECT_EQ(read_file(shot).substr(1, 3), "PNG");
}

// Gull Point Light: a key ends the title, the first room's picture opens over about two
// seconds, and 40 keys typed meanwhile (more than the 16 the keyboard buffer holds) all reach
// the line. SIGINT then ends the run through its exit path: status 130 and the outputs.
TEST_F(Window, KeysTypedWhileAPictureOpensAllReachTheLineAndSigintEndsWith130) {
  const fs::path text = folder.path() / "end.txt";
  Ruvo ruvo(folder.path(),
            {"--scale", "1", "--no-printer", "--screen-text", text.string(), GAME_DIR});
  ASSERT_TRUE(ruvo.title_shown()) << ruvo.errors();
  const std::string typed = "take the lantern and the shell then go no";
  ASSERT_EQ(typed.size(), 41u);
  // Return, typed right after them, plays the line with all 40 in it. (The game may take the
  // whole line from its type-ahead without waiting for it; the wait after is for line 2.)
  run_quietly("xdotool key x && xdotool type --delay 12 '" + typed.substr(0, 40) +
              "' && xdotool key Return");
  ASSERT_TRUE(ruvo.line_wait(2)) << ruvo.errors();
  ruvo.signal(SIGINT);
  EXPECT_EQ(ruvo.wait_for_exit(20s), 130) << ruvo.errors();
  const std::string screen = read_file(text);
  EXPECT_NE(screen.find("> " + typed.substr(0, 40) + "\n"), std::string::npos) << screen;
}

// Shift+Insert and Ctrl+V type the clipboard's lines, each at the game's next prompt, folded
// to ASCII: the first line is played, the second typed at the next prompt and left open; a
// paste there goes on from it.
TEST_F(Window, ShiftInsertAndCtrlVPasteTheClipboardLineByLine) {
  if (!testing::have_program("xclip")) GTEST_SKIP() << "no xclip";
  const fs::path text = folder.path() / "end.txt", clip = folder.path() / "clip.txt";
  std::ofstream(clip, std::ios::binary)
      << "take the shell\r\nlook at the caf\xC3\xA9 \xE2\x80\x9Cnow\xE2\x80\x9D\tplease";
  const pid_t owner = testing::spawn(
      {"sh", "-c", "exec xclip -quiet -selection clipboard -i < '" + clip.string() + "'"});
  Ruvo ruvo(folder.path(),
            {"--scale", "1", "--no-printer", "--screen-text", text.string(), GAME_DIR});
  ASSERT_TRUE(ruvo.title_shown()) << ruvo.errors();
  run_quietly("xdotool key x");
  ASSERT_TRUE(ruvo.line_wait(1)) << ruvo.errors();
  run_quietly("xdotool key shift+Insert");
  ASSERT_TRUE(ruvo.line_wait(2)) << ruvo.errors();
  run_quietly("xdotool key ctrl+v");
  ASSERT_TRUE(ruvo.line_wait(3)) << ruvo.errors();
  ruvo.signal(SIGINT);
  EXPECT_EQ(ruvo.wait_for_exit(20s), 130) << ruvo.errors();
  testing::stop(owner);
  const std::string screen = read_file(text);
  EXPECT_NE(screen.find("> take the shell\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("> look at the cafe \"now\" pleasetake the shell\n"), std::string::npos)
      << screen;
  EXPECT_EQ(last_line(screen), "> look at the cafe \"now\" please");
}

// Ctrl+Up and Ctrl+Down walk through the lines entered; the chosen line takes the place of
// what was typed, and Enter plays it.
TEST_F(Window, CtrlUpAndCtrlDownBringBackEarlierLines) {
  const fs::path text = folder.path() / "end.txt";
  Ruvo ruvo(folder.path(),
            {"--scale", "1", "--no-printer", "--screen-text", text.string(), GAME_DIR});
  ASSERT_TRUE(ruvo.title_shown()) << ruvo.errors();
  run_quietly("xdotool key x");
  ASSERT_TRUE(ruvo.line_wait(1)) << ruvo.errors();
  run_quietly("xdotool type inventory && xdotool key Return");
  ASSERT_TRUE(ruvo.line_wait(2)) << ruvo.errors();
  run_quietly("xdotool type look && xdotool key Return");
  ASSERT_TRUE(ruvo.line_wait(3)) << ruvo.errors();
  // look, inventory, (none older), look, inventory: Enter plays "inventory".
  run_quietly("xdotool type xyz && xdotool key ctrl+Up ctrl+Up ctrl+Up ctrl+Down ctrl+Up Return");
  ASSERT_TRUE(ruvo.line_wait(4)) << ruvo.errors();
  run_quietly("xdotool type xyz && xdotool key ctrl+Up ctrl+Up ctrl+Down ctrl+Down ctrl+Down");
  run_quietly("xdotool type end && xdotool key Return");  // the empty line after the newest
  ASSERT_TRUE(ruvo.line_wait(5)) << ruvo.errors();
  ruvo.signal(SIGINT);
  EXPECT_EQ(ruvo.wait_for_exit(20s), 130) << ruvo.errors();
  const std::string screen = read_file(text);
  EXPECT_NE(screen.find("> inventory\nYou are empty-handed."), std::string::npos) << screen;
  EXPECT_NE(screen.find("> end\n"), std::string::npos) << screen;
}

// A press and release sent at once (quicker than a frame) on the bar's "Files" unrolls its
// menu, whose words then show on the screen.
TEST_F(Window, AnInstantClickOpensAMenu) {
  const fs::path text = folder.path() / "end.txt";
  Ruvo ruvo(folder.path(),
            {"--scale", "1", "--no-printer", "--screen-text", text.string(), GAME_DIR});
  ASSERT_TRUE(ruvo.title_shown()) << ruvo.errors();
  run_quietly("xdotool key x");
  ASSERT_TRUE(ruvo.line_wait(1)) << ruvo.errors();
  // "Files" stands at columns 7-11 of text row 15: screen (76, 217), at 640x480 y * 480 / 350.
  EXPECT_EQ(ruvo.xdotool("mousemove --window %1 76 297 click 1"), 0);
  ASSERT_TRUE(ruvo.menu_wait(1)) << ruvo.errors();
  ruvo.signal(SIGINT);
  EXPECT_EQ(ruvo.wait_for_exit(20s), 130) << ruvo.errors();
  EXPECT_NE(read_file(text).find("Restore"), std::string::npos) << read_file(text);
}

// The window opens where it stood, as big as it was, when it was last closed; closing it
// (here through SIGINT) remembers its place for the user.
TEST_F(Window, ItsPlaceAndSizeAreRememberedForTheNextRun) {
  const fs::path file = folder.path() / "config" / "ruvo" / "window";
  const std::string placement = "x 100\ny 60\nwidth 800\nheight 600\nfullscreen 0\n";
  fs::create_directories(file.parent_path());
  std::ofstream(file) << placement;
  Ruvo ruvo(folder.path(), {"--no-printer", GAME_DIR});
  ASSERT_TRUE(ruvo.title_shown()) << ruvo.errors();
  const std::string geometry = ruvo.geometry();
  EXPECT_NE(geometry.find("Position: 100,60"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;
  std::ofstream(file) << "x 0\n";  // not a placement: written anew at the end
  ruvo.signal(SIGINT);
  EXPECT_EQ(ruvo.wait_for_exit(20s), 130) << ruvo.errors();
  EXPECT_EQ(read_file(file), placement);
}

// "Position: X,Y" and "Geometry: WxH" of xdotool, as "X,Y WxH".
std::string place_of(const std::string& geometry) {
  const auto after = [&](const std::string& label, const std::string& end) {
    const size_t at = geometry.find(label);
    if (at == std::string::npos) return std::string("?");
    const size_t from = at + label.size();
    return geometry.substr(from, geometry.find_first_of(end, from) - from);
  };
  return after("Position: ", " \n") + " " + after("Geometry: ", " \n");
}

// The first window fills most of the 1280x1024 display at 4:3 (1152x864, in the middle); a
// scale larger than the display is cut to the largest that fits and said so; a remembered
// size no display holds, a place on no display, a folder or a FIFO in the file's place open
// the window in the middle (a remembered size that fits keeps its size there).
TEST_F(Window, ItOpensOnTheDisplayWhateverWasAskedOrRemembered) {
  const fs::path file = folder.path() / "config" / "ruvo" / "window";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> args;
    const char* place;
    const char* said;
  } cases[] = {
      {"no file", [] {}, {}, "64,80 1152x864", ""},
      {"--scale 10", [] {}, {"--scale", "10"}, "0,32 1280x960", "larger than any display"},
      {"65535x65535",
       [&] { std::ofstream(file) << "x 0\ny 0\nwidth 65535\nheight 65535\nfullscreen 0\n"; },
       {},
       "64,80 1152x864",
       ""},
      {"16384x16384",
       [&] { std::ofstream(file) << "x 0\ny 0\nwidth 16384\nheight 16384\nfullscreen 0\n"; },
       {},
       "64,80 1152x864",
       ""},
      {"off the display",
       [&] { std::ofstream(file) << "x -7232\ny -7652\nwidth 800\nheight 600\nfullscreen 0\n"; },
       {},
       "240,212 800x600",
       ""},
      {"a folder", [&] { fs::create_directory(file); }, {}, "64,80 1152x864", "is a folder"},
      {"a FIFO",
       [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       {},
       "64,80 1152x864",
       "not a regular file"},
  };
  for (const Case& c : cases) {
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    c.make();
    std::vector<std::string> args = c.args;
    args.push_back("--no-printer");
    args.push_back(GAME_DIR);
    Ruvo ruvo(folder.path(), args);
    ASSERT_TRUE(ruvo.title_shown()) << c.what << ": " << ruvo.errors();
    EXPECT_EQ(place_of(ruvo.geometry()), c.place) << c.what;
    EXPECT_NE(ruvo.errors().find(c.said), std::string::npos) << c.what << ": " << ruvo.errors();
    ruvo.signal(SIGINT);
    EXPECT_EQ(ruvo.wait_for_exit(20s), 130) << c.what << ": " << ruvo.errors();
  }
  // The window the large scale left is remembered and opens again on the display.
  fs::remove_all(file.parent_path());
  {
    Ruvo ruvo(folder.path(), {"--scale", "10", "--no-printer", GAME_DIR});
    ASSERT_TRUE(ruvo.title_shown()) << ruvo.errors();
    ruvo.signal(SIGINT);
    EXPECT_EQ(ruvo.wait_for_exit(20s), 130);
  }
  Ruvo ruvo(folder.path(), {"--no-printer", GAME_DIR});
  ASSERT_TRUE(ruvo.title_shown()) << ruvo.errors();
  EXPECT_EQ(place_of(ruvo.geometry()), "0,32 1280x960");
  ruvo.signal(SIGINT);
  EXPECT_EQ(ruvo.wait_for_exit(20s), 130);
}

// Under a window manager (Debian's openbox), which frames the window, the remembered place
// stays where it is from launch to launch, and the window's inside with it.
TEST_F(Window, UnderAWindowManagerItsPlaceDoesNotCreep) {
  if (!testing::have_program("openbox") || !testing::have_program("xwininfo"))
    GTEST_SKIP() << "no openbox/xwininfo";
  const pid_t manager = testing::spawn({"openbox", "--sm-disable"});
  ASSERT_TRUE(test::wait_until([] {
    return output_of("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
  })) << "openbox did not start";
  const fs::path file = folder.path() / "config" / "ruvo" / "window";
  const std::string placement = "x 100\ny 80\nwidth 800\nheight 600\nfullscreen 0\n";
  fs::create_directories(file.parent_path());
  std::ofstream(file) << placement;
  std::vector<std::string> insides;
  for (int launch = 0; launch < 3; ++launch) {
    Ruvo ruvo(folder.path(), {"--no-printer", GAME_DIR});
    ASSERT_TRUE(ruvo.title_shown()) << ruvo.errors();
    const std::string id =
        output_of("xdotool search --onlyvisible --pid " + std::to_string(ruvo.pid()) + " --name .");
    const std::string info = output_of("xwininfo -id " + id.substr(0, id.find('\n')));
    insides.push_back(info.substr(info.find("Absolute upper-left X"), 60));
    ruvo.signal(SIGINT);
    EXPECT_EQ(ruvo.wait_for_exit(20s), 130) << ruvo.errors();
    EXPECT_EQ(read_file(file), placement) << "launch " << launch;
  }
  EXPECT_EQ(insides[1], insides[0]);
  EXPECT_EQ(insides[2], insides[0]);
  testing::stop(manager);
}

// The id of the top-level window named `name` (from the window list), or empty.
std::string window_named(const std::string& name) {
  const std::string windows = output_of("xwininfo -root -children");
  const size_t at = windows.find(" \"" + name + "\"");
  if (at == std::string::npos) return {};
  const size_t start = windows.rfind(' ', at - 1) + 1;
  return windows.substr(start, at - start);
}

// A data file missing: the error with the host path goes to standard error and into a message
// box, found in the window list by its title; Return closes it and the run ends with status 1.
TEST_F(Window, AMissingDataFileIsShownInAMessageBox) {
  if (!testing::have_program("xwininfo")) GTEST_SKIP() << "no xwininfo";
  const fs::path game = folder.path() / "game";
  fs::create_directories(game);
  for (const char* name : {"DISK1.PIX", "DISK2.PIX", "RUVO0", "RUVO1", "RUVO2", "RUVO3"})
    fs::copy_file(fs::path(GAME_DIR) / name, game / name);
  Ruvo ruvo(folder.path(), {"--scale", "1", game.string()});
  std::string box;
  ASSERT_TRUE(test::wait_until([&] { return !(box = window_named("ruvo: error")).empty(); }))
      << "no message box in the window list";
  run_quietly("xdotool windowfocus --sync " + box + " key Return");
  EXPECT_EQ(ruvo.wait_for_exit(20s), 1);
  EXPECT_NE(ruvo.errors().find((game / "RUVO4").string()), std::string::npos) << ruvo.errors();
}

}  // namespace
}  // namespace ruvo
