/*
 * Gives a test its own directory under the system's temporary directory for as long as a
 * TempFolder lives, and puts binary files into it.
 */
#pragma once
// A fresh host folder for one test, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ruvo::test {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "ruvo-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The error_code form reports failure without throwing, which would end the process from a
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  std::filesystem::path path_;
};

// Bytes 0, 1, 2, ... that differ from their neighbours' pattern at every offset that matters.
inline std::vector<uint8_t> numbered_bytes(std::size_t count, uint8_t salt = 0) {
  std::vector<uint8_t> bytes(count);
  // Steps of 7 alone repeat after 256 bytes; i / 251 shifts them, so with salt 0 offset 0 holds 0
  // and offset 256 holds 1.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251 + salt);
  return bytes;
}

}  // namespace ruvo::test
