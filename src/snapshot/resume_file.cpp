/*
 * Replaces a file as a whole and reads one back under a size limit. Both report failure as text:
 * the writer returns an empty string on success, while the reader returns nullopt and fills
 * `error`, which it leaves untouched when the read succeeds.
 */
#include "snapshot/resume_file.h"

#include <cerrno>
#include <cstring>

#include "machine/atomic_file.h"
#include "machine/checked_read.h"
#include "snapshot/snapshot_file.h"

namespace ruvo {

std::string write_file_atomically(const std::filesystem::path& file,
                                  std::span<const uint8_t> bytes) {
  std::optional<AtomicFile> replacement = AtomicFile::create(file);
  // The tests short-circuit, so commit runs only after write has succeeded.
  if (replacement && replacement->write(bytes) && replacement->commit()) return {};
  // Read before anything else runs: building the message may change errno.
  const int error = errno;
  return "cannot write " + file.string() + ": " + std::strerror(error);
}

std::optional<std::vector<uint8_t>> read_resume_file(const std::filesystem::path& file,
                                                     std::string& error) {
  ReadResult read = read_checked(file, kLargestSnapshotFile);
  if (ReadRefusal* refusal = std::get_if<ReadRefusal>(&read)) {
    error = std::move(refusal->reason);
    return std::nullopt;
  }
  return std::get<std::vector<uint8_t>>(std::move(read));
}

}  // namespace ruvo
