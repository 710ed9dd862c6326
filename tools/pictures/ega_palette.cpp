/*
 * Reduces RGB images to sixteen EGA colours, held as 6-bit numbers with two bits each for red,
 * green and blue. One path translates the image's own palette and declines if an entry is not
 * close to an EGA colour. The other counts the image's pixels by colour and picks a palette from
 * those counts. Mapping then turns pixels into palette indexes, using the same weighted distance
 * as the choice, so both agree on what is nearest.
 */
#include "ega_palette.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

namespace ruvo::tools {

namespace {

constexpr int kEgaColours = 64;
constexpr int kIterations = 12;

// Squared difference with green weighted most: 10 steps of green cost 400, 10 of blue 200. The
// largest result, 585,225, fits an int.
int distance(const Rgb& a, const Rgb& b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int luminance(uint8_t ega) {
  const Rgb c = ega_rgb(ega);
  return 299 * c.r + 587 * c.g + 114 * c.b;
}

std::optional<uint8_t> ega_level(uint8_t component) {
  for (uint8_t level = 0; level < 4; ++level) {
    // The levels are 0, 85, 170 and 255, and their ranges do not overlap: 69 to 101 is level 1,
    // while 60 belongs to none.
    if (std::abs(component - 85 * level) <= 16) return level;
  }
  return std::nullopt;
}

uint8_t nearest_ega(const Rgb& c) {
  uint8_t best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int e = 0; e < kEgaColours; ++e) {
    const int d = distance(c, ega_rgb(static_cast<uint8_t>(e)));
    if (d < best_distance) best_distance = d, best = static_cast<uint8_t>(e);
  }
  return best;
}

uint8_t nearest_index(const Rgb& c, const std::array<Rgb, 16>& colours) {
  uint8_t best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (uint8_t i = 0; i < 16; ++i) {
    const int d = distance(c, colours[i]);
    if (d < best_distance) best_distance = d, best = i;
  }
  return best;
}

// The chosen colours, sorted darkest first; 0 darkest, 15 brightest, spare places brightest.
std::array<uint8_t, 16> arrange(std::vector<uint8_t> colours) {
  // Needs 1 to 16 colours: back() requires one, and more would overrun the array. Three colours
  // take places 0, 1 and 15, with the brightest repeated from 2 to 14.
  std::sort(colours.begin(), colours.end(),
            [](uint8_t a, uint8_t b) { return luminance(a) < luminance(b); });
  std::array<uint8_t, 16> palette;
  palette.fill(colours.back());
  std::copy(colours.begin(), colours.end() - 1, palette.begin());
  palette[15] = colours.back();
  return palette;
}

}  // namespace

std::optional<std::array<uint8_t, 16>> ega_palette_of(const RgbImage& image) {
  if (image.palette.empty() || image.palette.size() > 16) return std::nullopt;
  for (uint8_t index : image.indices) {
    if (index >= image.palette.size()) return std::nullopt;
  }
  std::array<uint8_t, 16> palette{};
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    const Rgb& c = image.palette[i];
    const auto r = ega_level(c.r), g = ega_level(c.g), b = ega_level(c.b);
    if (!r || !g || !b) return std::nullopt;
    // Levels 2, 1, 0 give 32 + 4 + 0 = 36. Places past the image's own palette stay 0.
    palette[i] = static_cast<uint8_t>(*r << 4 | *g << 2 | *b);
  }
  return palette;
}

std::array<uint8_t, 16> choose_palette(const RgbImage& image) {
  // The image's colours, counted (at 5 bits per component, which is plenty for 64 targets).
  std::map<uint32_t, std::pair<Rgb, uint32_t>> histogram;
  for (const Rgb& c : image.pixels) {
    auto& entry = histogram[(c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)];
    // The last pixel seen in a cell stands for the whole cell, with its real components and not
    // the shortened ones.
    entry.first = c;
    ++entry.second;
  }
  std::array<uint32_t, kEgaColours> nearest_counts{};
  for (const auto& [key, entry] : histogram)
    nearest_counts[nearest_ega(entry.first)] += entry.second;
  std::vector<uint8_t> chosen;
  for (int e = 0; e < kEgaColours; ++e) {
    if (nearest_counts[e] > 0) chosen.push_back(static_cast<uint8_t>(e));
  }
  if (chosen.empty()) return arrange({0});
  if (chosen.size() > 16) {
    // Start from the 16 most used EGA colours, then move each to the EGA colour that serves
    // its pixels best, a few times over.
    std::sort(chosen.begin(), chosen.end(),
              [&](uint8_t a, uint8_t b) { return nearest_counts[a] > nearest_counts[b]; });
    chosen.resize(16);
    for (int round = 0; round < kIterations; ++round) {
      // The centres are fixed for the round, so pixels are grouped by the old colours even while
      // the loop below replaces them.
      std::array<Rgb, 16> centres;
      for (int i = 0; i < 16; ++i) centres[i] = ega_rgb(chosen[i]);
      std::array<std::vector<std::pair<Rgb, uint32_t>>, 16> members;
      for (const auto& [key, entry] : histogram) {
        members[nearest_index(entry.first, centres)].push_back(entry);
      }
      for (int i = 0; i < 16; ++i) {
        // A colour that attracts no pixels keeps its place.
        if (members[i].empty()) continue;
        uint64_t best_cost = std::numeric_limits<uint64_t>::max();
        for (int e = 0; e < kEgaColours; ++e) {
          // Colours held by other places are skipped, which keeps the sixteen distinct. The
          // place's own colour stays a candidate, so a move never raises the cost of its group.
          if (e != chosen[i] && std::find(chosen.begin(), chosen.end(), e) != chosen.end()) {
            continue;
          }
          uint64_t cost = 0;
          for (const auto& [c, count] : members[i]) {
            // The sum needs 64 bits: about 7,340 pixels at the largest distance would already
            // overflow 32.
            cost += uint64_t(distance(c, ega_rgb(static_cast<uint8_t>(e)))) * count;
          }
          if (cost < best_cost) best_cost = cost, chosen[i] = static_cast<uint8_t>(e);
        }
      }
    }
  }
  return arrange(chosen);
}

IndexedImage map_to_palette(const RgbImage& image, const std::array<uint8_t, 16>& palette,
                            bool dither) {
  // Two rows of the 4x4 ordered-dither matrix: eight thresholds, repeating every two rows.
  constexpr int kPattern[2][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}};
  constexpr int kSpread = 64;
  std::array<Rgb, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = ega_rgb(palette[i]);
  IndexedImage out;
  out.width = image.width;
  out.height = image.height;
  out.palette = palette;
  out.pixels.resize(image.pixels.size());
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
      Rgb c = image.pixels[i];
      if (dither) {
        // Thresholds 0 to 14 become offsets from -30 to 26: for 8 it is (16 + 1 - 16) * 64 / 32 =
        // 2.
        const int offset = (2 * kPattern[y % 2][x % 4] + 1 - 16) * kSpread / 32;
        const auto shift = [offset](uint8_t v) {
          // Clamped before narrowing, as 250 + 26 would otherwise wrap round to 20.
          return static_cast<uint8_t>(std::clamp(v + offset, 0, 255));
        };
        c = {shift(c.r), shift(c.g), shift(c.b)};
      }
      out.pixels[i] = nearest_index(c, colours);
    }
  }
  return out;
}

}  // namespace ruvo::tools
