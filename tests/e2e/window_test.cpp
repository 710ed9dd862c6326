// The ruvo binary in its window under a private X server: the title, keys typed with
// xdotool reaching the game, the exit status and the outputs at the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"
#include "xvfb_display.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int run_quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

// Waits for the child, killing it (by its process id) after the time limit; -1 if killed.
int wait_for(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(50ms);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Window, TypedKeysReachTheGameWhichQuits) {
  testing::XvfbDisplay display;
  if (!display.ready() || !testing::have_program("xdotool")) GTEST_SKIP() << "no Xvfb/xdotool";
  test::TempFolder folder;
  const fs::path game = folder.path() / "keeper";
  fs::create_directories(game);
  fs::copy_file(fs::path(PROGRAMS_DIR) / "wait_input" / "RUVO1", game / "RUVO1");
  for (const char* name : {"RUVO0", "RUVO2", "RUVO3"}) std::ofstream(game / name).flush();
  std::ofstream(game / "RUVO4", std::ios::binary) << std::string(256, '\xFF');

  const fs::path dump = folder.path() / "image.bin", shot = folder.path() / "end.png";
  std::vector<std::string> args = {RUVO_BINARY,    "--save-dir",  folder.path().string(),
                                   "--dump-image", dump.string(), "--screenshot",
                                   shot.string(),  game.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, RUVO_BINARY, nullptr, nullptr, argv.data(), environ), 0);

  const std::string find = "xdotool search --sync --onlyvisible --name '^ruvo - keeper$'";
  EXPECT_EQ(run_quietly("timeout 20 " + find), 0) << "no window titled \"ruvo - keeper\"";
  run_quietly(find + " windowactivate --sync");
  run_quietly("xdotool type g && xdotool key Return");

  EXPECT_EQ(wait_for(pid, 30s), 0);
  const std::string image = read_file(dump);
  ASSERT_EQ(image.size(), 65536u);
  EXPECT_EQ(image[0x0B], 'g');  // D2.b: the first character typed
  EXPECT_EQ(read_file(shot).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace ruvo
