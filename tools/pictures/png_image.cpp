/*
 * Moves pictures between PNG files and plain pixel vectors. Reading lets libpng bring the many PNG
 * layouts down to two, one index byte or three RGB bytes per pixel, and then copies them out.
 * Writing goes the other way, packing two 4-bit indices into each byte and widening the 6-bit
 * palette to RGB. In both directions libpng reports errors by jumping back to a setjmp point,
 * where its structs are released.
 */
#include "png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace ruvo::tools {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// Bits 5-4 are red, 3-2 green and 1-0 blue; the top two bits are ignored. 0x36 is 11 01 10 and
// gives 255, 85, 170.
Rgb ega_rgb(uint8_t c) {
  const auto level = [](unsigned two_bits) { return static_cast<uint8_t>(85 * two_bits); };
  return {level(c >> 4 & 3), level(c >> 2 & 3), level(c & 3)};
}

std::optional<RgbImage> read_png(const std::filesystem::path& file, std::string& error) {
  File in(std::fopen(file.string().c_str(), "rb"));
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return std::nullopt;
  }
  RgbImage image;
  std::vector<uint8_t> rows;
  std::vector<png_bytep> pointers;
  // A libpng error in any call below lands here. The vectors are declared above because a jump
  // must not skip the destructors of objects created after this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = file.string() + " is not a readable PNG";
    return std::nullopt;
  }
  png_init_io(png, in.get());
  png_read_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  const int colour_type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  // Checked before the buffers are sized: at the limit the RGB rows alone take 4096 x 4096 x 3
  // bytes, about 50 MB.
  if (image.width > 4096 || image.height > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = file.string() + " is larger than 4096x4096";
    return std::nullopt;
  }
  const bool indexed = colour_type == PNG_COLOR_TYPE_PALETTE;
  if (indexed) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i) {
      image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    }
    // Spreads 1, 2 and 4-bit indices to a byte each, so that the copy loop can take pointers[y][x]
    // as one pixel.
    if (depth < 8) png_set_packing(png);
  } else {
    // Whatever the file holds, these settings leave exactly three bytes per pixel, which the 3 * x
    // step below relies on. Transparency is dropped, not blended.
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8 && colour_type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
      png_set_gray_to_rgb(png);
    }
    png_set_strip_alpha(png);
  }
  // The row size is asked for only after png_read_update_info, which makes the settings above
  // count: a 4-bit indexed row of 10 pixels then takes 10 bytes, not 5.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t row_bytes = png_get_rowbytes(png, info);
  rows.resize(row_bytes * image.height);
  pointers.resize(image.height);
  for (int y = 0; y < image.height; ++y) pointers[y] = rows.data() + row_bytes * y;
  png_read_image(png, pointers.data());
  png_destroy_read_struct(&png, &info, nullptr);

  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (indexed) image.indices.resize(image.pixels.size());
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
      if (indexed) {
        const uint8_t index = pointers[y][x];
        image.indices[i] = index;
        // An index beyond the palette shows as black, while `indices` keeps it as stored.
        image.pixels[i] = index < image.palette.size() ? image.palette[index] : Rgb{};
      } else {
        const uint8_t* p = pointers[y] + 3 * x;
        image.pixels[i] = {p[0], p[1], p[2]};
      }
    }
  }
  return image;
}

bool write_indexed_png(const std::filesystem::path& file, const IndexedImage& image) {
  File out(std::fopen(file.string().c_str(), "wb"));
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const int width = image.width;
  // An odd width rounds up: 5 pixels take 3 bytes, and the last low half stays zero.
  std::vector<uint8_t> packed(static_cast<std::size_t>((width + 1) / 2) * image.height);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, image.width, image.height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> colours{};
  for (int i = 0; i < 16; ++i) {
    const Rgb c = ega_rgb(image.palette[i]);
    colours[i] = {c.r, c.g, c.b};
  }
  png_set_PLTE(png, info, colours.data(), 16);
  png_write_info(png, info);
  const std::size_t row_bytes = (width + 1) / 2;
  for (int y = 0; y < image.height; ++y) {
    uint8_t* row = packed.data() + row_bytes * y;
    for (int x = 0; x < width; ++x) {
      const uint8_t c = image.pixels[static_cast<std::size_t>(y) * width + x] & 0x0F;
      // The even pixel sets the high half and clears the low one, then the odd pixel is ORed in,
      // so x must run upwards. Colours 3 and 10 give 0x3A.
      row[x / 2] = static_cast<uint8_t>(x % 2 == 0 ? c << 4 : row[x / 2] | c);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace ruvo::tools
