/*
 * Declares a binary read that returns nothing on failure and a binary write that returns false.
 */
#pragma once
// Whole files as bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace ruvo::tools {

std::optional<std::vector<uint8_t>> read_file_bytes(const std::filesystem::path& file);
bool write_file_bytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);

}  // namespace ruvo::tools
