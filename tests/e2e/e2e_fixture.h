#pragma once
// The ruvo binary run on assembled game programs in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "read_file.h"
#include "temp_folder.h"

extern char** environ;

namespace ruvo {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out, err;
};

using test::read_file;

inline uint32_t read32(const std::string& image, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(image[at + i]);
  return value;
}

// A game folder: the assembled program as RUVO1, empty RUVO0, RUVO2 and RUVO3, and an RUVO4
// that lists no picture (so no title picture is shown).
class EndToEnd : public testing::Test {
 protected:
  void make_game(const std::string& program) {
    fs::create_directories(game());
    fs::copy_file(fs::path(PROGRAMS_DIR) / program / "RUVO1", game() / "RUVO1");
    for (const char* name : {"RUVO0", "RUVO2", "RUVO3"}) write(name, {});
    write("RUVO4", std::vector<uint8_t>(256, 0xFF));
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(game() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // The game's folder; a test may use several.
  fs::path game() const { return folder.path() / game_name; }
  std::string game_name = "game";

  // Starts ruvo with its standard output and error going to files; the process id, or 0.
  pid_t start(std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_file().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    arguments.insert(arguments.begin(), binary);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  // The exit status of a process started by start(); -1 when it did not exit (a signal).
  int finish(pid_t pid) {
    int wait_status = 0;
    if (pid == 0 || waitpid(pid, &wait_status, 0) != pid || !WIFEXITED(wait_status)) return -1;
    return WEXITSTATUS(wait_status);
  }
  RunResult run(std::vector<std::string> arguments) {
    RunResult result;
    result.status = finish(start(std::move(arguments)));
    result.out = read_file(out_file());
    result.err = read_file(err_file());
    return result;
  }
  fs::path out_file() const { return folder.path() / "stdout.txt"; }
  fs::path err_file() const { return folder.path() / "stderr.txt"; }

  test::TempFolder folder;
  std::string binary = RUVO_BINARY;  // the ruvo that start() runs
};

}  // namespace ruvo
