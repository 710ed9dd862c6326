#pragma once
// Reading a file that comes from outside (a resume file, a settings or window file, a floppy
// image, a game's data file): it may be anything a path can name. It is opened without
// blocking (a FIFO with no writer answers at once), must be a regular file (not a folder, a
// FIFO, a device or a socket), and its size is checked against the caller's limit before a
// byte is read, so a huge file or a link to /dev/zero costs nothing. Failures come back as a
// value that names the reason; nothing throws.
//
//   ReadResult read = read_checked(path, 1 << 20);
//   if (const ReadRefusal* refusal = std::get_if<ReadRefusal>(&read))
//     tell(refusal->message(path));              // "cannot read PATH: it is a folder"
//   else
//     use(std::get<std::vector<uint8_t>>(read));
//
// open_checked gives the opened descriptor instead, for a reader that reads as it goes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "machine/file_descriptor.h"

namespace ruvo {

enum class ReadProblem {
  kMissing,       // nothing of that name
  kNotPermitted,  // the host denies access
  kFolder,
  kNotAFile,  // a FIFO, a device or a socket
  kTooLarge,  // larger than the caller's limit
  kFailed,    // any other error of the host's (its text in the reason)
};

struct ReadRefusal {
  ReadProblem problem = ReadProblem::kFailed;
  std::string reason;  // a sentence without the path: "it is a folder"

  // "cannot read PATH: REASON".
  std::string message(const std::filesystem::path& file) const;
};

// A regular file, open for reading (blocking reads again), and its size when opened.
struct CheckedFile {
  FileDescriptor fd;
  std::size_t size = 0;
};

using OpenResult = std::variant<CheckedFile, ReadRefusal>;
using ReadResult = std::variant<std::vector<uint8_t>, ReadRefusal>;

// Opens `file` for reading if it is a regular file of at most `size_limit` bytes.
OpenResult open_checked(const std::filesystem::path& file, std::size_t size_limit);
// All the bytes of `file`, a regular file of at most `size_limit` bytes (also when it grows
// while it is read).
ReadResult read_checked(const std::filesystem::path& file, std::size_t size_limit);

}  // namespace ruvo
