// Writing an output file the player named: replaced in one step, or written into a device.
#include "machine/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "machine/atomic_file.h"
#include "machine/file_descriptor.h"

namespace ruvo {
namespace {

// A device, FIFO or socket: opened without creating or truncating anything, and without
// waiting for a reader (a FIFO nobody reads is an error, ENXIO).
bool write_into_device(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) return false;
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
  return write_all(fd.get(), bytes) && fd.close();
}

}  // namespace

bool write_output_file(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) {
      errno = EISDIR;
      return false;
    }
    return write_into_device(target, bytes);
  }
  // Through the links in the name, to the file they lead to.
  std::error_code error;
  const std::filesystem::path real = std::filesystem::weakly_canonical(target, error);
  std::optional<AtomicFile> file = AtomicFile::create(error ? target : real);
  return file && file->write(bytes) && file->commit();
}

}  // namespace ruvo
