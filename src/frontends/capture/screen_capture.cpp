// Screenshots through libpng, and the screen read back through the glyphs passed in.
#include "frontends/capture/screen_capture.h"

#include <png.h>

#include <vector>

#include "machine/output_file.h"

namespace ruvo {

bool write_rgb_png(std::span<const uint8_t> rgb, int width, int height,
                   const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Encoded in memory and written as an output file: libpng's own file writer removes its
  // file when a write fails, whatever the file was.
  png_alloc_size_t size = 0;
  std::vector<uint8_t> png;
  bool ok = png_image_write_get_memory_size(image, size, 0, rgb.data(), width * 3, nullptr) != 0;
  if (ok) {
    png.resize(size);
    ok = png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), width * 3, nullptr) !=
         0;
  }
  png_image_free(&image);
  return ok && write_output_file(file, std::span(png).first(size));
}

bool write_screenshot_png(const Ega& ega, const std::filesystem::path& file) {
  std::vector<uint8_t> rgb(std::size_t{kScreenWidth} * kScreenHeight * 3);
  ega.render_rgb(rgb);
  return write_rgb_png(rgb, kScreenWidth, kScreenHeight, file);
}

// Where two codes share a picture (a blank font, or space and an empty glyph) the lower code
// wins.
ScreenTextReader::ScreenTextReader(std::span<const Glyph> glyphs) {
  margin_.fill(true);
  for (const Glyph& glyph : glyphs)
    for (int i = 0; i < kCellLines; ++i) margin_[i] = margin_[i] && glyph.lines[i] == 0;
  for (auto glyph = glyphs.rbegin(); glyph != glyphs.rend(); ++glyph) {
    Cell inverted{};
    for (int i = 0; i < kCellLines; ++i) inverted[i] = static_cast<uint8_t>(~glyph->lines[i]);
    for (const Cell& cell : {inverted, glyph->lines}) {
      exact_[cell] = glyph->code;
      drawn_lines_[without_margins(cell)] = glyph->code;
    }
  }
}

ScreenTextReader::Cell ScreenTextReader::without_margins(Cell cell) const {
  for (int i = 0; i < kCellLines; ++i)
    if (margin_[i]) cell[i] = 0;
  return cell;
}

std::string ScreenTextReader::read(const Ega& ega) const {
  std::string text;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < kTextColumns; ++column) {
      Cell cell{};
      for (int i = 0; i < kCellLines; ++i) {
        const auto offset = static_cast<uint16_t>(ega.start_address() +
                                                  (row * kCellLines + i) * kBytesPerLine + column);
        cell[i] = ega.plane_byte(0, offset);
      }
      line += read_cell(cell);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (row > 0) text += '\n';
    text += line;
  }
  return text;
}

char ScreenTextReader::read_cell(const Cell& cell) const {
  if (const auto found = exact_.find(cell); found != exact_.end()) return found->second;
  const auto found = drawn_lines_.find(without_margins(cell));
  return found != drawn_lines_.end() ? found->second : ' ';
}

}  // namespace ruvo
