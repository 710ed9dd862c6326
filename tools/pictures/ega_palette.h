#pragma once
// From RGB pixels to a 16-colour picture of EGA colours: the PNG's own palette when it already
// is one, otherwise 16 of the 64 EGA colours chosen for the image, each pixel mapped to the
// nearest of them, optionally through an ordered dither.

#include "png_image.h"

namespace ruvo::tools {

// The PNG's palette as 6-bit EGA colours, when it has at most 16 entries that are all EGA
// colours (each component within 16 of 0, 85, 170 or 255).
std::optional<std::array<uint8_t, 16>> ega_palette_of(const RgbImage& image);

// 16 EGA colours for the image, darkest at index 0 and brightest at 15 (text is drawn in
// colours 0 and 15). An image of fewer colours fills the unused places with its brightest.
std::array<uint8_t, 16> choose_palette(const RgbImage& image);

// Each pixel as the nearest palette colour; with `dither`, through a threshold pattern that
// repeats every two rows (rows repeated two apart cost almost nothing in a record).
IndexedImage map_to_palette(const RgbImage& image, const std::array<uint8_t, 16>& palette,
                            bool dither);

}  // namespace ruvo::tools
