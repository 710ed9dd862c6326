#pragma once
// The resume file: the snapshot of the moment the player left, in the save folder, under a
// name no DOS program can give a file (so no saved game of the game's can take it).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ruvo {

inline constexpr const char* kResumeFileName = "ruvo-resume.snapshot";

// Replaces `file` with `bytes` in one step (AtomicFile). Empty, or what failed; the old file
// is then as it was.
std::string write_file_atomically(const std::filesystem::path& file,
                                  std::span<const uint8_t> bytes);
// The whole resume file, or nullopt with `error` set to why it cannot be read ("it is a
// folder", "it is too large ..."): read through read_checked, so that whatever stands in its
// place is refused at once.
std::optional<std::vector<uint8_t>> read_resume_file(const std::filesystem::path& file,
                                                     std::string& error);

}  // namespace ruvo
