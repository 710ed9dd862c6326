// Screenshots through libpng (the screen text is in screen_text.cpp, which the browser build
// takes without libpng).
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

}  // namespace ruvo
