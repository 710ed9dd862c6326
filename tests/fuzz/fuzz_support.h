#pragma once
// What the fuzz targets share: inputs cut into files, a scratch folder, and a run of the whole
// program on a game folder with keys from the input, bounded in instructions.
//
// A bundle is files one after another, each a 4-byte big-endian length and its bytes (a
// length past the end takes what is left), then the rest of the input (keys, numbers).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace ruvo::fuzz {

struct Bundle {
  std::vector<std::span<const uint8_t>> files;
  std::span<const uint8_t> rest;
};
Bundle split_bundle(std::span<const uint8_t> input, std::size_t file_count);

// A folder of this process, emptied of nothing: each input writes its files over the last's.
const std::filesystem::path& scratch_folder();
void write_file(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// The game in `folder` (RUVO0-RUVO4, DISK1.PIX, DISK2.PIX) run headless from its start-up,
// typing the printable characters of `keys` (a byte below 0x20 is Enter), until the keys run
// out, the game ends, or it has run a few million instructions without waiting for a key.
// Returns the exit status; a crash or a sanitizer report is what the fuzzer looks for.
int run_game(const std::filesystem::path& folder, std::span<const uint8_t> keys);

}  // namespace ruvo::fuzz
