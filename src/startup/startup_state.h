#pragma once
// State of start-up: the command line, the data-file names, the saved video mode, the CRT
// ports, the random seed, the restart snapshot and the critical-error switch.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ruvo {

inline constexpr std::size_t kPicturePathSize = 45;
inline constexpr std::size_t kDataFileNameSize = 54;
inline constexpr int kDataFileCount = 5;
inline constexpr std::size_t kRestartSnapshotSize = 16384;

// A NUL-terminated text in a fixed field, initialised from a literal.
template <std::size_t N>
constexpr std::array<char, N> fixed_text(std::string_view text) {
  std::array<char, N> field{};
  for (std::size_t i = 0; i < text.size() && i + 1 < N; ++i) field[i] = text[i];
  return field;
}

// The text of a NUL-terminated field (up to its NUL, or the whole field).
template <std::size_t N>
std::string_view field_text(const std::array<char, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != 0) ++length;
  return {field.data(), length};
}

using DataFileName = std::array<char, kDataFileNameSize>;

struct StartupState {
  std::array<char, kPicturePathSize> PicturePath1 = fixed_text<kPicturePathSize>("d:\\disk1.pix");
  std::array<char, kPicturePathSize> PicturePath2 = fixed_text<kPicturePathSize>("d:\\disk2.pix");
  bool MouseEnabled = true;
  // Empty until start-up has read the mode: an exit before that leaves the screen as it is.
  std::optional<uint8_t> SavedVideoMode;
  uint16_t RandomSeed = 0;
  uint16_t CrtPort = 0;
  uint16_t CrtStatusPort = 0;
  // RUVO0 to RUVO4, prefixed with the first picture file's directory during start-up.
  std::array<DataFileName, kDataFileCount> DataFileNames = {
      fixed_text<kDataFileNameSize>("RUVO0"), fixed_text<kDataFileNameSize>("RUVO1"),
      fixed_text<kDataFileNameSize>("RUVO2"), fixed_text<kDataFileNameSize>("RUVO3"),
      fixed_text<kDataFileNameSize>("RUVO4")};
  // GameImage 0x0040-0x403F as loaded, for restart_game.
  std::array<uint8_t, kRestartSnapshotSize> RestartSnapshot{};
  bool CriticalErrorsReported = true;
};

}  // namespace ruvo
