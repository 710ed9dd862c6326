#pragma once
// Runs a command line through the shell, for tests that drive the real programs.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace ruvo::test {

struct CommandOutcome {
  int status = -1;  // the exit status, -1 when the command did not exit normally
  std::string output;
};

// Runs `command` with its standard error joined to its output.
inline CommandOutcome run_command(const std::string& command) {
  CommandOutcome result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A path as one word of a shell command.
inline std::string shell_quoted(const std::filesystem::path& path) {
  std::string text = "'";
  for (const char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

}  // namespace ruvo::test
