// Screenshots through libpng (the screen text is in screen_text.cpp, which the browser build
// takes without libpng).
#include "frontends/capture/screen_capture.h"

#include <png.h>

#include <array>
#include <vector>

#include "machine/output_file.h"

namespace ruvo {

namespace {

// Encodes the image in memory, once, into a buffer of the largest size its PNG can have (with
// the fast setting: a screenshot is written while the player or the script waits, and the
// pixels are the same), and writes it as an output file: libpng's own file writer removes its
// file when a write fails, whatever the file was.
bool write_png(png_image& image, const void* pixels, int row_bytes, const void* colormap,
               const std::filesystem::path& file) {
  image.version = PNG_IMAGE_VERSION;
  image.flags |= PNG_IMAGE_FLAG_FAST;
  std::vector<uint8_t> png(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = png.size();
  const bool ok =
      png_image_write_to_memory(&image, png.data(), &size, 0, pixels, row_bytes, colormap) != 0;
  png_image_free(&image);
  return ok && write_output_file(file, std::span(png).first(size));
}

}  // namespace

bool write_rgb_png(std::span<const uint8_t> rgb, int width, int height,
                   const std::filesystem::path& file) {
  png_image image{};
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  return write_png(image, rgb.data(), width * 3, nullptr, file);
}

// The screen has at most 16 colours: a PNG of 4-bit palette indices, a sixth of the bytes of
// RGB to compress, with the same pixels.
bool write_screenshot_png(const Ega& ega, const std::filesystem::path& file) {
  std::vector<uint8_t> indices(std::size_t{kScreenWidth} * kScreenHeight);
  ega.render_indices(indices);
  std::array<uint8_t, 16 * 3> colormap{};
  const std::array<uint32_t, 16> colours = ega.colours_xrgb();
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colormap[3 * i] = static_cast<uint8_t>(colours[i] >> 16);
    colormap[3 * i + 1] = static_cast<uint8_t>(colours[i] >> 8);
    colormap[3 * i + 2] = static_cast<uint8_t>(colours[i]);
  }
  png_image image{};
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(colours.size());
  return write_png(image, indices.data(), kScreenWidth, colormap.data(), file);
}

}  // namespace ruvo
