// The printer device. The file is opened on the first byte so that a game that never
// prints leaves no file behind; every write goes straight to the file, unbuffered, so a
// failure (a full disk, /dev/full) is seen at the write that causes it.
#include "machine/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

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

bool PrinterDevice::write(std::span<const uint8_t> bytes) {
  if (!file_) return false;
  if (fd_ < 0) {
    fd_ = ::open(file_->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

uint8_t PrinterDevice::status() const {
  return file_ ? kPrinterStatusReady : kPrinterStatusTimeOut;
}

}  // namespace ruvo
