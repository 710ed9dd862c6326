#pragma once
// DOS drive letters mounted on host folders. A DOS path resolves inside its drive's folder,
// case-insensitively, and can never leave it, neither by ".." nor through a symbolic link: the
// host file is opened beneath the folder (machine/beneath.h). A drive may be mounted empty (no
// disk), or on a stack of floppy disk images (read-only), one of which is in the drive at a
// time.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/fat12_image.h"

namespace ruvo {

struct DiskImage {
  std::filesystem::path file;  // the host file it was read from
  Fat12Image image;
};

struct Mount {
  enum class Kind { kUnmapped, kFolder, kEmpty, kImages } kind = Kind::kUnmapped;
  std::filesystem::path folder;
  std::vector<DiskImage> disks;  // kImages: the stack; disks[inserted] is in the drive
  size_t inserted = 0;
  // The last open on an image drive failed: the disk in it lacks the file or cannot be read.
  // A player would change the disk at the prompt that follows.
  bool disk_failed = false;
};

enum class ResolveError { kNone, kUnmappedDrive, kNoDisk, kBadName };

struct ResolvedPath {
  ResolveError error = ResolveError::kNone;
  char drive = 0;
  std::filesystem::path host;  // the host file (an existing entry matched by case, or the new name)
  std::filesystem::path folder;       // the drive's folder
  std::filesystem::path relative;     // the host file beneath it (`host` is folder / relative)
  const Fat12Image* image = nullptr;  // on an image drive: the disk in it (and no host file)
  std::vector<std::string> names;     // on an image drive: the path's names from the root
};

class Drives {
 public:
  void mount(char letter, std::filesystem::path folder);
  void mount_empty(char letter);
  void mount_images(char letter, std::vector<DiskImage> disks);
  // The next disk of an image drive's stack goes in (after the last, the first again).
  void change_disk(char letter);
  void set_disk_failed(char letter, bool failed);
  // Each image drive whose last open failed gets its next disk, as a player answering the
  // disk prompt would change the floppy.
  void change_failed_disks();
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
