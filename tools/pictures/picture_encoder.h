#pragma once
// A 16-colour image as a picture record: header, palette and pair table as symbols, the rows
// as pair numbers XORed with the row two above, run-length coded with the escape rule, and
// all symbols in one prefix code.

#include <cstdint>
#include <string>
#include <vector>

#include "png_image.h"

namespace ruvo::tools {

inline constexpr int kMaxPictureWidth = 640;
inline constexpr int kMaxPictureHeight = 350;  // the title; others show at most 266 rows
// Pairs kept at most: K is also the escape code, and codes above K are runs of up to 127 - K,
// so a few codes are left for runs even in the busiest picture.
inline constexpr int kMaxPairs = 120;

struct EncodedPicture {
  std::vector<uint8_t> record;
  // The image as the record holds it (odd width padded, rare pairs replaced).
  IndexedImage stored;
  int pairs = 0;
  uint32_t symbols = 0;
};

// nullopt-like failure: an empty `record` and a message in `error`.
EncodedPicture encode_picture(const IndexedImage& image, std::string& error);

}  // namespace ruvo::tools
