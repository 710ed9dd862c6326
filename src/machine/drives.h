#pragma once
// DOS drive letters mounted on host folders. A DOS path resolves inside its drive's folder,
// case-insensitively, and can never leave it, neither by ".." nor through a symbolic link: the
// host file is opened beneath the folder (machine/beneath.h). A drive may be mounted empty (no
// disk).

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ruvo {

struct Mount {
  enum class Kind { kUnmapped, kFolder, kEmpty } kind = Kind::kUnmapped;
  std::filesystem::path folder;
};

enum class ResolveError { kNone, kUnmappedDrive, kNoDisk, kBadName };

struct ResolvedPath {
  ResolveError error = ResolveError::kNone;
  char drive = 0;
  std::filesystem::path host;  // the host file (an existing entry matched by case, or the new name)
  std::filesystem::path folder;    // the drive's folder
  std::filesystem::path relative;  // the host file beneath it (`host` is folder / relative)
};

class Drives {
 public:
  void mount(char letter, std::filesystem::path folder);
  void mount_empty(char letter);
  void unmount(char letter);
  void set_current(char letter);
  char current() const { return current_; }
  const Mount& mount_of(char letter) const;
  // A path with or without a drive letter ("C:"), either slash, any case; a path without a
  // letter is on the current drive, and every path is taken from its drive's root.
  ResolvedPath resolve(std::string_view dos_path) const;

 private:
  static int index(char letter);  // 0-25 for A-Z in either case, -1 otherwise

  std::array<Mount, 26> mounts_{};
  char current_ = 'C';
};

}  // namespace ruvo
