// Files on floppy disk images. A file is read whole from the disk when it is opened and
// handed out as an anonymous in-memory file, so reading and seeking are those of any file.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "machine/machine.h"

namespace ruvo {
namespace {

#ifdef __EMSCRIPTEN__
// The browser build's libc has no memfd_create; its files are in memory already: a file made
// and unlinked at once.
int anonymous_file() {
  char name[] = "/tmp/ruvo-disk-file-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd >= 0) ::unlink(name);
  return fd;
}
#else
int anonymous_file() {
  return ::memfd_create("ruvo-disk-file", MFD_CLOEXEC);
}
#endif

int in_memory_file(const std::vector<uint8_t>& contents) {
  const int fd = anonymous_file();
  if (fd < 0) return -1;
  size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return -1;
    }
    written += static_cast<size_t>(n);
  }
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// A disk that cannot be read is a drive failure: the handler is asked, and a retry reads
// again from whatever disk is in the drive by then.
int Dos::open_image_file(std::string_view dos_path) {
  for (;;) {
    const ResolvedPath resolved = machine_.drives.resolve(dos_path);
    if (!resolved.image) return -1;
    const Fat12Read read = resolved.image->read_file(resolved.names);
    machine_.drives.set_disk_failed(resolved.drive, read.status != Fat12Read::Status::kFound);
    if (read.status == Fat12Read::Status::kFound) return in_memory_file(read.contents);
    if (read.status == Fat12Read::Status::kNotFound || !critical_error_handler_) return -1;
    const CriticalError error{0, kCriticalErrorReadFault, resolved.drive};
    if (critical_error_handler_(error) != CriticalAnswer::kRetry) return -1;
  }
}

}  // namespace ruvo
