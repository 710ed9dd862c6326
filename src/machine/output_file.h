#pragma once
// Files the player names on the command line or in a script (screenshots, screen text,
// memory dumps). A regular file, or a name not yet taken, is replaced in one step
// (AtomicFile) after following any links in the name, so that a failed write leaves what
// was there; a device or a FIFO (/dev/stdout, a pipe) is written to directly, and never
// removed or replaced.

#include <cstdint>
#include <filesystem>
#include <span>

namespace ruvo {

// All of `bytes` to `target`; false (errno set) when they could not all be written.
bool write_output_file(const std::filesystem::path& target, std::span<const uint8_t> bytes);

}  // namespace ruvo
