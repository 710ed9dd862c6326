#pragma once
// The printer device: bytes appended to a host file (or written into a FIFO or a device), or
// no printer at all (time-out).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace ruvo {

// BIOS printer status bits.
inline constexpr uint8_t kPrinterStatusTimeOut = 0x01, kPrinterStatusIoError = 0x08;
inline constexpr uint8_t kPrinterStatusReady = 0x90;  // not busy, selected

class PrinterDevice {
 public:
  PrinterDevice() = default;                           // no printer
  explicit PrinterDevice(std::filesystem::path file);  // created on the first byte, appended to
  PrinterDevice(PrinterDevice&&) noexcept;
  PrinterDevice& operator=(PrinterDevice&&) noexcept;
  ~PrinterDevice();

  bool present() const { return file_.has_value(); }
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // All bytes reach the file, or false (no printer, the file cannot be opened or written, a
  // FIFO has no reader or its reader has quit).
  bool write(std::span<const uint8_t> bytes);
  // BIOS status: time-out without a printer, otherwise ready (a failed write is reported
  // by the write itself, through DOS's critical error).
  uint8_t status() const;

 private:
  bool open();
  void close();

  std::optional<std::filesystem::path> file_;
  int fd_ = -1;
};

}  // namespace ruvo
