#pragma once
// FAT12 floppy disk images made by Debian's mtools (mformat, mcopy, mmd), as a player would
// make them from a game's files.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell_command.h"

namespace ruvo::test {

// A formatted image of `kilobytes` (160, 180, 320, 360, 720, 1200 or 1440) holding `files` in its root, or in
// `folder` (made first) when one is given. False when an mtools command failed.
inline bool make_floppy(const std::filesystem::path& image, int kilobytes,
                        const std::vector<std::filesystem::path>& files,
                        const std::string& folder = "") {
  const std::string on = " -i " + shell_quoted(image) + " ";
  std::string command = "mformat -C -f " + std::to_string(kilobytes) + on + "::";
  if (!folder.empty()) command += " && mmd" + on + "::" + folder;
  if (!files.empty()) {
    command += " && mcopy" + on;
    for (const std::filesystem::path& file : files) command += shell_quoted(file) + " ";
    command += "::" + folder;
  }
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace ruvo::test
