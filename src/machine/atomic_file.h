#pragma once
// A file replaced in one step. The new contents are written under a temporary name beside the
// target, flushed to the disk, renamed over the target in a single rename, and the folder is
// flushed; so at every moment, a crash included, the target holds its old contents or its new
// ones in full. Unless committed, the temporary file is removed again; nothing else ever is.
//
// The temporary name begins with a dot and holds two ("." + target + ".ruvo-" + six random
// characters): no DOS name can take it and no player would choose it.
//
//   std::optional<AtomicFile> file = AtomicFile::create("resume.dat");
//   if (file && file->write(bytes) && file->commit()) ...  // replaced
//
// The target's entry itself is replaced: a symbolic link there is replaced by the new file,
// not followed. A target that is something other than a regular file or a link (a folder, a
// FIFO, a device) is never replaced: commit fails and the target stays.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "machine/file_descriptor.h"

namespace ruvo {

class AtomicFile {
 public:
  // The replacement of `name` in the folder open as `folder` (a descriptor opened for reading;
  // the file keeps its own). Nullopt, errno saying why, when no temporary file can be made.
  static std::optional<AtomicFile> create(int folder, std::string name);
  // The replacement of the host file `target`, in its folder.
  static std::optional<AtomicFile> create(const std::filesystem::path& target);

  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&&) noexcept;
  ~AtomicFile();

  // Removes what a write of `target` that never finished (its process killed) left beside it:
  // the temporary names above, regular files only; no other file is touched.
  static void remove_leftovers(const std::filesystem::path& target);

  // The new file, open for reading and writing.
  int fd() const { return file_.get(); }
  // Appends all of `bytes`; false (errno set) when the disk refuses some.
  bool write(std::span<const uint8_t> bytes);
  // Flushes the new file, renames it over the target and flushes the folder; false (errno set)
  // when the new file could not be put in place, and then the target is as it was and the
  // temporary file is gone.
  bool commit();
  // Removes the temporary file (also done by the destructor of an uncommitted file).
  void discard();

 private:
  AtomicFile(FileDescriptor folder, FileDescriptor file, std::string name, std::string temporary);

  FileDescriptor folder_, file_;
  std::string name_, temporary_;  // temporary_ is empty once committed or discarded
};

}  // namespace ruvo
