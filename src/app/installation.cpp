// Telling an installed ruvo from the build tree's by the files around the executable.
#include "app/installation.h"

#include <cstdlib>
#include <system_error>

namespace ruvo {

namespace fs = std::filesystem;

namespace {

// An unset, empty or relative value gives an empty path, which callers treat as not given, so no
// folder ever depends on the current one.
fs::path absolute_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  const fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

}  // namespace

fs::path user_save_root() {
  if (const fs::path data = absolute_variable("XDG_DATA_HOME"); !data.empty()) return data / "ruvo";
  if (const fs::path home = absolute_variable("HOME"); !home.empty())
    return home / ".local" / "share" / "ruvo";
  return {};
}

fs::path user_config_root() {
  if (const fs::path config = absolute_variable("XDG_CONFIG_HOME"); !config.empty())
    return config / "ruvo";
  if (const fs::path home = absolute_variable("HOME"); !home.empty())
    return home / ".config" / "ruvo";
  return {};
}

// For /usr/bin/ruvo the prefix is /usr. Both the folder's name and the installed game must match,
// so a build folder that happens to be called bin is not taken for an installation. An empty
// `executable` ends in the build tree's answer, whose empty save root makes choose_save_dir use
// the current folder.
AppPaths find_app_paths(const fs::path& executable, const fs::path& build_tree_game) {
  const fs::path bin = executable.parent_path();
  const fs::path installed_game =
      bin.parent_path() / RUVO_INSTALL_DATADIR / "ruvo" / "games" / "gull-point";
  std::error_code error;
  if (bin.filename() == RUVO_INSTALL_BINDIR && fs::is_directory(installed_game, error))
    return {installed_game, user_save_root(),
            bin.parent_path() / RUVO_INSTALL_LIBDIR / "ruvo" / kWindowModuleFile};
  return {build_tree_game, {}, bin / kWindowModuleFile};
}

}  // namespace ruvo
