// png_pixels A.png B.png: exit 0 when both pictures have the same size and the same RGB
// pixels, however each is encoded (palette or RGB, filters, compression); otherwise says where
// they differ and exits 1 (2 when one cannot be read).
#include <png.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Picture {
  png_uint_32 width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

std::optional<Picture> read_rgb(const char* file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file)) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Picture picture{image.width, image.height, std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: png_pixels A.png B.png\n", stderr);
    return 2;
  }
  const std::optional<Picture> a = read_rgb(argv[1]), b = read_rgb(argv[2]);
  if (!a || !b) {
    std::fprintf(stderr, "png_pixels: cannot read %s\n", a ? argv[2] : argv[1]);
    return 2;
  }
  if (a->width != b->width || a->height != b->height) {
    std::printf("%s is %ux%u, %s %ux%u\n", argv[1], a->width, a->height, argv[2], b->width,
                b->height);
    return 1;
  }
  for (std::size_t i = 0; i < a->rgb.size(); ++i) {
    if (a->rgb[i] == b->rgb[i]) continue;
    const std::size_t pixel = i / 3;
    std::printf("%s and %s differ first at x %zu, y %zu\n", argv[1], argv[2], pixel % a->width,
                pixel / a->width);
    return 1;
  }
  return 0;
}
