/*
 * Writes a block of bytes to a file through an AtomicFile, and reads a whole file into memory;
 * both describe a failure in a text for the caller.
 */
#include "snapshot/resume_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "machine/atomic_file.h"

namespace ruvo {

std::string write_file_atomically(const std::filesystem::path& file,
                                  std::span<const uint8_t> bytes) {
  std::optional<AtomicFile> replacement = AtomicFile::create(file);
  // The commit is reached only after a successful write; an empty string means success.
  if (replacement && replacement->write(bytes) && replacement->commit()) return {};
  return "cannot write " + file.string() + ": " + std::strerror(errno);
}

std::optional<std::vector<uint8_t>> read_whole_file(const std::filesystem::path& file,
                                                    std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  // An empty file gives an empty vector, which the caller can tell from nullopt.
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace ruvo
