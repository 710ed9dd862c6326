#pragma once
// PNG files in and out through libpng: any PNG read as RGB (with its palette when it is an
// indexed one), 16-colour images written as indexed PNG.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ruvo::tools {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct RgbImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row by row
  // An indexed PNG's palette and pixel indices, as stored.
  std::vector<Rgb> palette;
  std::vector<uint8_t> indices;
};

// A picture of colour indices 0-15 with its palette of 6-bit EGA colours (RRGGBB).
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 16> palette{};
};

// nullopt with a message in `error` when the file cannot be read as PNG.
std::optional<RgbImage> read_png(const std::filesystem::path& file, std::string& error);

// Writes an indexed PNG of 4 bits per pixel with the palette's 16 colours. False on failure.
bool write_indexed_png(const std::filesystem::path& file, const IndexedImage& image);

// The RGB of a 6-bit EGA colour: each two-bit component at 0, 85, 170 or 255.
Rgb ega_rgb(uint8_t rrggbb);

}  // namespace ruvo::tools
