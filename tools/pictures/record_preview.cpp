/*
 * Runs a record held in memory through the picture decoder and gathers the resulting four bit
 * planes into one colour index per pixel. The decoding steps share one PictureState and run in a
 * fixed order, each using what the earlier ones left there; the first refusal ends the work with
 * nullopt.
 */
#include "record_preview.h"

#include <algorithm>
#include <memory>

#include "pictures/picture_decoder.h"

namespace ruvo::tools {

std::optional<IndexedImage> decode_record(std::span<const uint8_t> record, bool title_mode) {
  auto ps = std::make_unique<PictureState>();
  std::size_t at = 0;
  // Hands out at most what is left of the record, so a request at its end gets a count of 0.
  const RecordReader read = [&record, &at](std::span<uint8_t> bytes) {
    const std::size_t count = std::min(bytes.size(), record.size() - at);
    std::copy_n(record.begin() + at, count, bytes.begin());
    at += count;
    return count;
  };
  if (!read_picture_record(*ps, read)) return std::nullopt;
  if (!decode_symbols(*ps)) return std::nullopt;
  const auto layout = read_picture_header(*ps, title_mode);
  if (!layout || !write_picture_planes(*ps, *layout)) return std::nullopt;

  IndexedImage image;
  image.width = 640;
  image.height = layout->height;
  std::copy_n(ps->SymbolBuffer.begin() + 6, 16, image.palette.begin());
  image.pixels.resize(640u * image.height);
  const uint32_t plane_bytes = (title_mode ? kTitlePlaneRows : kAreaPlaneRows) * kBytesPerLine;
  // Outside title mode the picture sits at the bottom of the plane, so the rows above it are
  // skipped.
  const uint32_t first_row = title_mode ? 0 : kAreaPlaneRows - layout->height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint8_t colour = 0;
      for (int b = 0; b < 4; ++b) {
        const uint8_t byte = ps->PictureBuffer[plane_bytes * b + (first_row + y) * 80 + x / 8];
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1. Plane b supplies bit b
        // of the colour.
        colour |= static_cast<uint8_t>((byte >> (7 - x % 8) & 1) << b);
      }
      image.pixels[640u * y + x] = colour;
    }
  }
  return image;
}

}  // namespace ruvo::tools
