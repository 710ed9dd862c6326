/*
 * Opens a file, checks the opened descriptor and reads it within a byte limit, turning each failed
 * host call into a refusal with a reason. read_checked builds on open_checked, which settles type
 * and size before any byte is read. The limit is checked again during reading, because the file
 * may grow after it was opened.
 */
#include "machine/checked_read.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace ruvo {
namespace {

ReadRefusal refusal_for_errno(int error) {
  switch (error) {
    case ENOENT:
      return {ReadProblem::kMissing, "it does not exist"};
    case EACCES:
    case EPERM:
      return {ReadProblem::kNotPermitted, "permission denied"};
    case ENXIO:  // a socket, or a device with nothing behind it
      return {ReadProblem::kNotAFile, "it is not a regular file"};
    default:
      return {ReadProblem::kFailed, std::strerror(error)};
  }
}

ReadRefusal refusal_for_type(mode_t mode) {
  if (S_ISDIR(mode)) return {ReadProblem::kFolder, "it is a folder"};
  if (S_ISFIFO(mode)) return {ReadProblem::kNotAFile, "it is a FIFO, not a regular file"};
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return {ReadProblem::kNotAFile, "it is a device, not a regular file"};
  return {ReadProblem::kNotAFile, "it is not a regular file"};
}

ReadRefusal too_large(std::size_t limit) {
  return {ReadProblem::kTooLarge,
          "it is too large (more than " + std::to_string(limit) + " bytes)"};
}

}  // namespace

std::string ReadRefusal::message(const std::filesystem::path& file) const {
  return "cannot read " + file.string() + ": " + reason;
}

OpenResult open_checked(const std::filesystem::path& file, std::size_t size_limit) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return refusal_for_errno(errno);
  struct stat status {};
  // Asks the descriptor, not the path, so the file checked is the one that will be read even if
  // the name changes hands.
  if (::fstat(fd.get(), &status) != 0) return refusal_for_errno(errno);
  if (!S_ISREG(status.st_mode)) return refusal_for_type(status.st_mode);
  // A file of exactly size_limit bytes is accepted.
  if (static_cast<uintmax_t>(status.st_size) > size_limit) return too_large(size_limit);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    return refusal_for_errno(errno);
  return CheckedFile{std::move(fd), static_cast<std::size_t>(status.st_size)};
}

ReadResult read_checked(const std::filesystem::path& file, std::size_t size_limit) {
  OpenResult opened = open_checked(file, size_limit);
  if (ReadRefusal* refusal = std::get_if<ReadRefusal>(&opened)) return std::move(*refusal);
  const CheckedFile& checked = std::get<CheckedFile>(opened);
  // The size when opened is read into place; what a file grown since gives is appended, up to
  // the limit.
  std::vector<uint8_t> bytes(checked.size);
  // The first `have` bytes of the vector are always file contents.
  std::size_t have = 0;
  uint8_t more[4096];
  for (;;) {
    // Once the vector is full, reads go to `more`, so no request is for 0 bytes and a result of 0
    // means the end of the file.
    const bool within = have < bytes.size();
    uint8_t* into = within ? bytes.data() + have : more;
    const ssize_t n = ::read(checked.fd.get(), into, within ? bytes.size() - have : sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refusal_for_errno(errno);
    if (n == 0) break;
    if (!within) {
      // With 10 bytes read and a limit of 12, 2 more are appended but 5 are refused. `have` never
      // exceeds the limit, so the subtraction cannot wrap.
      if (static_cast<std::size_t>(n) > size_limit - have) return too_large(size_limit);
      bytes.insert(bytes.end(), more, more + n);
    }
    have += static_cast<std::size_t>(n);
  }
  // A file that shrank after opening leaves unread zeros at the end, which are cut off here.
  bytes.resize(have);
  return bytes;
}

}  // namespace ruvo
