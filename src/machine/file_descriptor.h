#pragma once
// A host file descriptor that closes itself (move-only, -1 when it holds none), and writing
// all of a buffer to one.

#include <unistd.h>

#include <cstdint>
#include <span>
#include <utility>

namespace ruvo {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  ~FileDescriptor() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it (to an owner that closes it).
  int release() { return std::exchange(fd_, -1); }
  // Closes the descriptor held, if any, and holds `fd` instead.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes the descriptor; false when close reports an error (a write that failed late).
  bool close() {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

// Writes all of `bytes` to `fd`, going on after interruptions; false (errno set) when the file
// refuses some (a write of no bytes counts as a full disk, ENOSPC).
bool write_all(int fd, std::span<const uint8_t> bytes);

}  // namespace ruvo
