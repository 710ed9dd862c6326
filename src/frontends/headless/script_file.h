#pragma once
// Reading a script file (--script FILE) into one string, once.

#include <filesystem>
#include <optional>
#include <string>

namespace ruvo {

// The file's bytes; nothing when it cannot be read (no such file, a folder, a read error).
std::optional<std::string> read_script_file(const std::filesystem::path& file);

}  // namespace ruvo
