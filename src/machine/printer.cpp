// The printer device. The file is opened on the first byte so that a game that never
// prints leaves no file behind; every write goes straight to the file, unbuffered, so a
// failure (a full disk, /dev/full, a pipe whose reader has quit) is seen at the write that
// causes it. Opening never waits: a FIFO with no reader is a printer that fails.
#include "machine/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "machine/file_descriptor.h"

namespace ruvo {

PrinterDevice::PrinterDevice(std::filesystem::path file) : file_(std::move(file)) {}

PrinterDevice::PrinterDevice(PrinterDevice&& other) noexcept
    : file_(std::move(other.file_)), fd_(std::exchange(other.fd_, -1)) {
  other.file_.reset();
}

PrinterDevice& PrinterDevice::operator=(PrinterDevice&& other) noexcept {
  if (this != &other) {
    close();
    file_ = std::move(other.file_);
    other.file_.reset();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

PrinterDevice::~PrinterDevice() {
  close();
}

void PrinterDevice::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// O_NONBLOCK keeps the open of a FIFO from waiting for a reader (without one it fails at
// once); the writes then block as usual, so that a slow reader loses nothing. A pipe whose
// reader quits must be a failed write (EPIPE), not the end of the program: SIGPIPE is ignored
// from the moment a pipe or socket is opened.
bool PrinterDevice::open() {
  const int fd = ::open(file_->c_str(),
                        O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  fd_ = fd;
  struct stat info {};
  const int flags = ::fcntl(fd_, F_GETFL);
  if (::fstat(fd_, &info) != 0 || flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close();
    return false;
  }
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) ::signal(SIGPIPE, SIG_IGN);
  return true;
}

bool PrinterDevice::write(std::span<const uint8_t> bytes) {
  if (!file_) return false;
  if (fd_ < 0 && !open()) return false;
  return write_all(fd_, bytes);
}

uint8_t PrinterDevice::status() const {
  return file_ ? kPrinterStatusReady : kPrinterStatusTimeOut;
}

}  // namespace ruvo
