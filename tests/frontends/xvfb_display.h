#pragma once
// A private X server (Xvfb) for window tests, stopped by its process id afterwards.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace ruvo::testing {

// The null-ended argument vector execve takes, pointing into `args`.
inline std::vector<char*> argv_of(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

inline pid_t spawn(std::vector<std::string> args) {
  std::vector<char*> argv = argv_of(args);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

// Starts `args` with its standard error written to the file `errors` and the environment's
// RUVO_REPORT_FIRST_WAIT set, so that it says there when the player is first waited for; its
// process id, 0 if it could not start.
inline pid_t spawn_reporting_first_wait(std::vector<std::string> args,
                                        const std::filesystem::path& errors) {
  std::vector<char*> argv = argv_of(args);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  setenv("RUVO_REPORT_FIRST_WAIT", "1", 1);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = 0;
  unsetenv("RUVO_REPORT_FIRST_WAIT");
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

inline void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// Waits for the child, killing it (by its process id) after the time limit: its exit status,
// -1 if killed.
inline int wait_for_exit(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool have_program(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Xvfb chooses a free display number itself and writes it to a pipe once it accepts clients
// (-displayfd), so tests running at once never share or race for a display.
class XvfbDisplay {
 public:
  XvfbDisplay() {
    if (!have_program("Xvfb")) return;
    int ends[2];
    if (pipe(ends) != 0) return;
    std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(ends[1]),
                                     "-screen",   "0",          "1280x1024x24",
                                     "-nolisten", "tcp"};
    std::vector<char*> argv = argv_of(args);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclose(&files, ends[0]);
    if (posix_spawnp(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
    close(ends[1]);
    std::string number;
    pollfd readable = {ends[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&readable, 1, 20000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n')
      number += c;
    close(ends[0]);
    ready_ = c == '\n' && !number.empty();
    if (!ready_) {
      stop(pid_);
      pid_ = 0;
      return;
    }
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
  }
  ~XvfbDisplay() { stop(pid_); }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ready() const { return ready_; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
  bool ready_ = false;
};

}  // namespace ruvo::testing
