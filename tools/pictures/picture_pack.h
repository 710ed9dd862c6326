#pragma once
// Picture records packed into the two picture files, with the RUVO4 index: entry n of file 1
// at byte 4n, of file 2 at 128 + 4n, each the record's offset as 32-bit little-endian; an
// absent picture has 0xFF in all four bytes (a non-zero fourth byte means absent).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo::tools {

struct PackEntry {
  int number = 0;
  std::filesystem::path record_file;
  bool in_file1 = false, in_file2 = false;
  std::vector<uint8_t> record;  // filled by the caller
};

struct PackedPictures {
  std::vector<uint8_t> file1, file2;
  std::array<uint8_t, 256> index{};
};

// One line per picture: NUMBER FILE.rec 1|2|both, '#' starts a comment. Relative record
// paths are taken from `records_dir`. nullopt with "line N: ..." in `error` on a bad line.
std::optional<std::vector<PackEntry>> parse_manifest(std::string_view text,
                                                     const std::filesystem::path& records_dir,
                                                     std::string& error);

// nullopt with a message when a file would grow past the 24-bit offsets of the index.
std::optional<PackedPictures> pack_pictures(const std::vector<PackEntry>& entries,
                                            std::string& error);

}  // namespace ruvo::tools
