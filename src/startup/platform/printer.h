#pragma once
// The printer device: bytes appended to a host file, or no printer at all (time-out).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>

namespace ruvo {

class PrinterDevice {
 public:
  PrinterDevice() = default;  // no printer
  explicit PrinterDevice(std::filesystem::path file);  // created on the first byte, appended to
  PrinterDevice(PrinterDevice&&) noexcept;
  PrinterDevice& operator=(PrinterDevice&&) noexcept;
  ~PrinterDevice();

  bool present() const { return file_.has_value(); }
  bool write(std::span<const uint8_t> bytes);  // false: the write failed
  uint8_t status() const;                      // BIOS status: bit 0 time-out, bit 3 I/O error

 private:
  std::optional<std::filesystem::path> file_;
  std::FILE* stream_ = nullptr;
  bool failed_ = false;
};

}  // namespace ruvo
