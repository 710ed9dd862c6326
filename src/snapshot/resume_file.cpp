#include "snapshot/resume_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace ruvo {
namespace {

bool write_all(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

bool sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

std::string failure(const char* what, const std::filesystem::path& file) {
  return std::string("cannot ") + what + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string write_file_atomically(const std::filesystem::path& file,
                                  std::span<const uint8_t> bytes) {
  std::filesystem::path beside = file;
  beside += ".new";
  const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failure("create", beside);
  const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
  std::string error = written ? "" : failure("write", beside);
  if (::close(fd) != 0 && error.empty()) error = failure("write", beside);
  if (error.empty() && ::rename(beside.c_str(), file.c_str()) != 0)
    error = failure("replace", file);
  if (!error.empty()) {
    ::unlink(beside.c_str());
    return error;
  }
  if (!sync_folder(file.parent_path())) return failure("flush the folder of", file);
  return {};
}

std::optional<std::vector<uint8_t>> read_whole_file(const std::filesystem::path& file,
                                                    std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace ruvo
