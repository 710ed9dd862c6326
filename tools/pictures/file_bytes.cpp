/*
 * Reads a whole file into memory and writes one from memory, in binary mode so that line ends are
 * not translated.
 */
#include "file_bytes.h"

#include <fstream>
#include <iterator>

namespace ruvo::tools {

std::optional<std::vector<uint8_t>> read_file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty vector, which is not the same as no value.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool write_file_bytes(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace ruvo::tools
