#pragma once
// A picture record decoded by the run-time's own decoder, as the screen will show it: 640
// columns (a narrow picture with its colour-0 margins) by the picture's height.

#include <optional>
#include <span>

#include "png_image.h"

namespace ruvo::tools {

// nullopt when the decoder refuses the record. In title mode up to 350 rows are kept,
// otherwise at most 266.
std::optional<IndexedImage> decode_record(std::span<const uint8_t> record, bool title_mode);

}  // namespace ruvo::tools
