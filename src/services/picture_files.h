#pragma once
// Picture files, the picture index and the disk prompts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ruvo {

struct Runtime;

inline constexpr uint8_t kPictureCount = 32;

// Opens the file holding a picture, positioned at its record; shows the disk prompt until one
// of the candidates opens. nullopt, without any prompt, for a number above 31 or a picture the
// index marks absent from both files (no picture can ever be found for it).
std::optional<uint16_t> open_picture_file(Runtime& rt, uint8_t picture);

}  // namespace ruvo
