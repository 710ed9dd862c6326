// ruvo: the command line, then the front end, then the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/installation.h"
#include "app/options.h"
#include "app/run.h"
#include "app/settings_file.h"
#include "machine/printable_text.h"
#include "machine/program_exit.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const ruvo::ParsedOptions parsed = ruvo::parse_options(arguments);
  if (!parsed.error.empty()) {
    ruvo::report_error(parsed.error);
    std::fwrite(ruvo::kUsageHint.data(), 1, ruvo::kUsageHint.size(), stderr);
    std::fputc('\n', stderr);
    return ruvo::kExitUsage;
  }
  if (parsed.options.help) {
    std::fwrite(ruvo::kHelpText.data(), 1, ruvo::kHelpText.size(), stdout);
    return ruvo::kExitQuit;
  }
  if (parsed.options.version) {
    std::puts("ruvo " RUVO_VERSION);
    return ruvo::kExitQuit;
  }
  // The player's settings under the command line; headless runs leave them out, so that a
  // script plays the same for everyone.
  ruvo::Options options = parsed.options;
  if (const std::filesystem::path config = ruvo::user_config_root();
      !options.headless && !config.empty())
    for (const std::string& notice : ruvo::apply_settings_file(config / "ruvo.conf", options))
      ruvo::report_error(notice);
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return ruvo::run_app(options, ruvo::find_app_paths(executable, RUVO_BUNDLED_GAME_DIR));
}
