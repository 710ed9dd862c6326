#pragma once
// A fresh host folder for one test, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "read_file.h"

namespace ruvo::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ruvo-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file below the folder (its folders created as needed) and returns its path.
  std::filesystem::path write(const std::filesystem::path& relative,
                              const std::vector<uint8_t>& bytes) const {
    return write_bytes(relative, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::filesystem::path write_text(const std::filesystem::path& relative,
                                   const std::string& text) const {
    return write_bytes(relative, text.data(), text.size());
  }
  std::string read(const std::filesystem::path& relative) const {
    return read_file(path_ / relative);
  }

 private:
  std::filesystem::path write_bytes(const std::filesystem::path& relative, const char* data,
                                    std::size_t size) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(data, static_cast<std::streamsize>(size));
    return file;
  }

  std::filesystem::path path_;
};

// Bytes 0, 1, 2, ... that differ from their neighbours' pattern at every offset that matters.
inline std::vector<uint8_t> numbered_bytes(std::size_t count, uint8_t salt = 0) {
  std::vector<uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251 + salt);
  return bytes;
}

}  // namespace ruvo::test
