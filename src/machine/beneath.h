#pragma once
// Host files opened beneath a folder: neither ".." nor a symbolic link (absolute, or relative
// and climbing out) can lead a path outside the folder. Links that stay inside are followed;
// the folder itself may be a link. This is what keeps a DOS drive inside its mounted folder.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "machine/file_descriptor.h"

namespace ruvo {

// open(2) of `relative` (a path without "..", empty for the folder itself) beneath `root`, with
// the kernel's RESOLVE_BENEATH where it has openat2, else with open_beneath_checked. Invalid
// when refused or failed, errno telling why (EXDEV or ELOOP for a path that would leave).
FileDescriptor open_beneath(const std::filesystem::path& root,
                            const std::filesystem::path& relative, int flags, mode_t mode = 0);

// The same without openat2: the path is resolved with every link in it, refused unless the
// result lies inside the folder, and opened with O_NOFOLLOW (a dangling link at its end is
// refused rather than followed by O_CREAT). The kernel's way is preferred, as a link changed
// between the check and the open is not seen here.
FileDescriptor open_beneath_checked(const std::filesystem::path& root,
                                    const std::filesystem::path& relative, int flags,
                                    mode_t mode = 0);

// The folder holding `relative` (opened for reading, so that it can be listed and flushed) and
// the entry's own name in it, which is never followed: for rename, unlink and replacement.
struct EntryBeneath {
  FileDescriptor folder;
  std::string name;
};
EntryBeneath entry_beneath(const std::filesystem::path& root,
                           const std::filesystem::path& relative);

}  // namespace ruvo
