// Opening beneath a folder: openat2 with RESOLVE_BENEATH, or a resolved-path check where the
// kernel has no openat2.
#include "machine/beneath.h"

#include <fcntl.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)  // not in the browser build, whose files are the page's
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace ruvo {
namespace {

namespace fs = std::filesystem;

#ifdef SYS_openat2
// The folder itself, for the *at calls. A path longer than the host takes at once (PATH_MAX)
// is opened one name at a time, so that a folder however deep still serves.
FileDescriptor open_folder(const fs::path& root) {
  FileDescriptor folder(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder || errno != ENAMETOOLONG) return folder;
  folder = FileDescriptor(::open(root.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  for (const fs::path& name : root.relative_path()) {
    if (!folder || name.empty()) break;
    folder = FileDescriptor(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  return folder;
}

// The relative path as openat2 takes it: "." for the folder itself.
std::string relative_text(const fs::path& relative) {
  return relative.empty() ? std::string(".") : relative.string();
}
#endif

bool inside(const fs::path& path, const fs::path& folder) {
  const auto [stop, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return stop == folder.end();
}

}  // namespace

FileDescriptor open_beneath(const fs::path& root, const fs::path& relative, int flags,
                            mode_t mode) {
#ifdef SYS_openat2
  const FileDescriptor folder = open_folder(root);
  if (!folder) return {};
  open_how how{};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  // openat2 refuses a mode where the flags create nothing (O_TMPFILE includes O_DIRECTORY).
  const bool creates = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
  how.mode = creates ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const std::string path = relative_text(relative);
  long fd;
  do {
    fd = ::syscall(SYS_openat2, folder.get(), path.c_str(), &how, sizeof how);
  } while (fd < 0 && (errno == EINTR || errno == EAGAIN));
  if (fd >= 0 || errno != ENOSYS) return FileDescriptor(static_cast<int>(fd));
#endif
  return open_beneath_checked(root, relative, flags, mode);
}

FileDescriptor open_beneath_checked(const fs::path& root, const fs::path& relative, int flags,
                                    mode_t mode) {
  std::error_code error;
  const fs::path real_root = fs::canonical(root, error);
  if (error) {
    errno = error.value();
    return {};
  }
  const fs::path real = fs::weakly_canonical(real_root / relative, error);
  if (error) {
    errno = error.value();
    return {};
  }
  if (!inside(real, real_root)) {
    errno = EXDEV;
    return {};
  }
  return FileDescriptor(::open(real.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
}

EntryBeneath entry_beneath(const fs::path& root, const fs::path& relative) {
  EntryBeneath entry;
  entry.name = relative.filename().string();
  entry.folder = open_beneath(root, relative.parent_path(), O_RDONLY | O_DIRECTORY);
  return entry;
}

}  // namespace ruvo
