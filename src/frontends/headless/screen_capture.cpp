// Screenshots through libpng, and the screen read back through the system's font.
#include "frontends/headless/screen_capture.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <map>
#include <vector>

#include "screen/font.h"

namespace ruvo {
namespace {

constexpr int kTextRows = 25, kTextColumns = 80;

using Cell = std::array<uint8_t, kGlyphHeight>;

// Every glyph of the font by its pixels, normal and inverted. Where two codes share a
// picture (a blank font, or space and an empty glyph) the lower code wins.
std::map<Cell, char> glyph_table() {
  std::map<Cell, char> table;
  for (int code = kLastGlyph; code >= kFirstGlyph; --code) {
    const auto glyph = font_glyph(static_cast<uint8_t>(code));
    Cell normal{}, inverted{};
    for (int i = 0; i < kGlyphHeight; ++i) {
      normal[i] = glyph[i];
      inverted[i] = static_cast<uint8_t>(~glyph[i]);
    }
    table[inverted] = static_cast<char>(code);
    table[normal] = static_cast<char>(code);
  }
  return table;
}

}  // namespace

bool write_screenshot_png(const Ega& ega, const std::filesystem::path& file) {
  std::vector<uint8_t> rgb(std::size_t{kScreenWidth} * kScreenHeight * 3);
  ega.render_rgb(rgb);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB;
  const int ok =
      png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), kScreenWidth * 3, nullptr);
  png_image_free(&image);
  return ok != 0;
}

std::string read_screen_text(const Ega& ega) {
  static const std::map<Cell, char> table = glyph_table();
  std::string text;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < kTextColumns; ++column) {
      Cell cell{};
      for (int i = 0; i < kGlyphHeight; ++i) {
        const auto offset = static_cast<uint16_t>(
            ega.start_address() + (row * kGlyphHeight + i) * kBytesPerLine + column);
        cell[i] = ega.plane_byte(0, offset);
      }
      const auto found = table.find(cell);
      line += found == table.end() ? ' ' : found->second;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (row > 0) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace ruvo
