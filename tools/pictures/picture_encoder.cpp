/*
 * Compresses an indexed picture into one record. Pixels are taken in pairs, the pairs are numbered
 * by frequency, and each number is XORed with the one two rows above it. The differences are
 * run-length coded into symbols, which follow a short header and the palette and are turned into
 * bits by a prefix code. The pixels kept beside the record are rewritten to what the record holds,
 * since rare pairs may have been replaced.
 */
#include "picture_encoder.h"

#include <algorithm>
#include <array>
#include <limits>

#include "prefix_code.h"

namespace ruvo::tools {

namespace {

constexpr uint32_t kMaxSymbols = 65520;
constexpr uint32_t kMaxCodedBytes = 40960;

// Reads x and x + 1, so the width must be even and x the left pixel of a pair. Colours 3 and 10
// give 0x3A.
uint8_t pair_of(const IndexedImage& image, int x, int y) {
  const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
  return static_cast<uint8_t>((image.pixels[i] & 0x0F) << 4 | (image.pixels[i + 1] & 0x0F));
}

// Takes EGA colours, not palette indexes, so callers look the indexes up first.
int colour_distance(uint8_t a, uint8_t b) {
  const Rgb p = ega_rgb(a), q = ega_rgb(b);
  const int dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
  return dr * dr + dg * dg + db * db;
}

// Which pairs the record keeps, numbered most frequent first (small numbers keep the XOR
// differences small), and the kept pair that stands for each of the 256 possible pairs.
struct PairNumbering {
  std::vector<uint8_t> kept;          // pair number -> (left << 4 | right)
  std::array<uint8_t, 256> number{};  // pair -> pair number
};

PairNumbering number_pairs(const std::array<uint32_t, 256>& counts,
                           const std::array<uint8_t, 16>& palette) {
  std::vector<uint8_t> used;
  for (int p = 0; p < 256; ++p) {
    if (counts[p] > 0) used.push_back(static_cast<uint8_t>(p));
  }
  // A stable sort leaves equally frequent pairs in ascending order, so the same picture gives the
  // same numbering.
  std::stable_sort(used.begin(), used.end(),
                   [&](uint8_t a, uint8_t b) { return counts[a] > counts[b]; });
  PairNumbering n;
  // Past the limit the least frequent pairs are dropped.
  n.kept.assign(used.begin(), used.begin() + std::min<std::size_t>(used.size(), kMaxPairs));
  for (int p = 0; p < 256; ++p) {
    int best = std::numeric_limits<int>::max();
    for (std::size_t k = 0; k < n.kept.size(); ++k) {
      const uint8_t q = n.kept[k];
      const int d = colour_distance(palette[p >> 4], palette[q >> 4]) +
                    colour_distance(palette[p & 15], palette[q & 15]);
      // A tie goes to the lower number. If the palette repeats a colour, even a kept pair can map
      // to another that looks the same.
      if (d < best) best = d, n.number[p] = static_cast<uint8_t>(k);
    }
  }
  return n;
}

// The row data: differences to two rows above, literals below K, the escape K before a
// literal of K or more, and runs K + c repeating the last literal c times.
void append_row_data(const std::vector<uint8_t>& differences, uint8_t k,
                     std::vector<uint8_t>& symbols) {
  // With k = 100 the run symbols are 101 to 127, so a run covers at most 27 values; from k = 127
  // on there are none and each value is written as a literal.
  const int longest_run = 127 - k;
  bool have_value = false;  // the first code must be a literal: a run would repeat whatever
  uint8_t run_value = 0;    // value the previous picture left
  for (std::size_t i = 0; i < differences.size();) {
    const uint8_t d = differences[i];
    std::size_t same = 1;
    while (i + same < differences.size() && differences[i + same] == d) ++same;
    if (!have_value || d != run_value || longest_run < 1) {
      // An XOR can exceed the numbers it came from: with k = 5, numbers 4 and 3 give 7, written as
      // 5, 7.
      if (d >= k) symbols.push_back(k);
      symbols.push_back(d);
      have_value = true;
      run_value = d;
      ++i;
      --same;
    }
    while (same > 0 && longest_run >= 1) {
      // With k = 100, forty equal values become the literal, then runs of 27 and 12: symbols 127
      // and 112.
      const int take = static_cast<int>(std::min<std::size_t>(same, longest_run));
      symbols.push_back(static_cast<uint8_t>(k + take));
      same -= take;
      i += take;
    }
  }
}

}  // namespace

// The record is filled only after the size checks, so it is empty on failure. On success the error
// string is left as it was, so it should be empty before the call.
EncodedPicture encode_picture(const IndexedImage& source, std::string& error) {
  EncodedPicture out;
  if (source.width <= 0 || source.height <= 0) {
    error = "the image is empty";
    return out;
  }
  if (source.width > kMaxPictureWidth || source.height > kMaxPictureHeight) {
    error = "the image is " + std::to_string(source.width) + "x" + std::to_string(source.height) +
            "; at most 640x350 fits (266 rows outside the title picture)";
    return out;
  }
  // An odd width gets a column of colour 0 on the right: pixels are stored in pairs.
  IndexedImage& image = out.stored;
  image.width = source.width + source.width % 2;
  image.height = source.height;
  image.palette = source.palette;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int y = 0; y < source.height; ++y) {
    std::copy_n(source.pixels.begin() + static_cast<std::ptrdiff_t>(y) * source.width, source.width,
                image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
  }

  const int n1 = image.width / 2;
  std::array<uint32_t, 256> counts{};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; x += 2) ++counts[pair_of(image, x, y)];
  }
  const PairNumbering pairs = number_pairs(counts, image.palette);
  const uint8_t k = static_cast<uint8_t>(pairs.kept.size());
  out.pairs = k;

  std::vector<uint8_t> numbers(static_cast<std::size_t>(n1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int j = 0; j < n1; ++j) {
      // The pair is read before its two pixels are overwritten below, so the picture can be
      // changed in place.
      const uint8_t number = pairs.number[pair_of(image, 2 * j, y)];
      numbers[static_cast<std::size_t>(y) * n1 + j] = number;
      const uint8_t stored = pairs.kept[number];
      image.pixels[static_cast<std::size_t>(y) * image.width + 2 * j] = stored >> 4;
      image.pixels[static_cast<std::size_t>(y) * image.width + 2 * j + 1] = stored & 15;
    }
  }
  std::vector<uint8_t> differences(numbers.size());
  const std::size_t two_rows = 2 * static_cast<std::size_t>(n1);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The first two rows have nothing above them and are XORed with 0. A row equal to the one two
    // above it becomes zeros, which code as runs.
    differences[i] = numbers[i] ^ (i >= two_rows ? numbers[i - two_rows] : 0);
  }

  // Half the width and the height are each split into a high part and a low six bits: 350 rows
  // give 5 and 30.
  std::vector<uint8_t> symbols = {0,
                                  k,
                                  static_cast<uint8_t>(n1 >> 6),
                                  static_cast<uint8_t>(n1 & 63),
                                  static_cast<uint8_t>(image.height >> 6),
                                  static_cast<uint8_t>(image.height & 63)};
  for (uint8_t c : image.palette) symbols.push_back(c & 63);
  // The left colours of the kept pairs come first as a block, then the right ones in the same
  // order.
  for (uint8_t p : pairs.kept) symbols.push_back(p >> 4);
  for (uint8_t p : pairs.kept) symbols.push_back(p & 15);
  append_row_data(differences, k, symbols);
  // The count is stored as 4Q + 3; the literals 0 that fill it up lie past the last row.
  while (symbols.size() % 4 != 3) symbols.push_back(0);
  out.symbols = static_cast<uint32_t>(symbols.size());
  if (symbols.size() > kMaxSymbols) {
    error = "the picture needs " + std::to_string(symbols.size()) +
            " symbols, more than 65,520: use fewer colours or larger flat areas";
    return out;
  }

  std::vector<uint32_t> frequencies(128, 0);
  for (uint8_t s : symbols) ++frequencies[s];
  const PrefixCode code = build_prefix_code(frequencies);
  std::vector<uint8_t> coded;
  uint32_t bits = 0;
  for (uint8_t s : symbols) {
    for (bool bit : code.codes[s]) {
      // A byte is added only when a bit needs it, and the unused low bits of the last one stay 0.
      if (bits % 8 == 0) coded.push_back(0);
      // Bits run from the top of the byte down, the reverse of the message stream.
      if (bit) coded.back() |= static_cast<uint8_t>(0x80 >> (bits % 8));
      ++bits;
    }
  }
  if (coded.size() > kMaxCodedBytes) {
    error = "the coded picture takes " + std::to_string(coded.size()) +
            " bytes, more than 40,960: use fewer colours or larger flat areas";
    return out;
  }

  // The division is exact because of the filling above. The largest count that passes the check is
  // 65,519, giving 16,379, which fits the two bytes written high byte first.
  const uint32_t q = (out.symbols - 3) / 4;
  std::vector<uint8_t>& record = out.record;
  // The length of the tree in bytes: 128 symbols need at most 127 nodes, so 254 still fits one
  // byte.
  record.push_back(static_cast<uint8_t>(2 * code.nodes.size()));
  for (const PrefixNode& node : code.nodes) {
    // The entry for a 1 bit goes first, the opposite of the field order in PrefixNode.
    record.push_back(node.one);
    record.push_back(node.zero);
  }
  record.push_back(static_cast<uint8_t>(q >> 8));
  record.push_back(static_cast<uint8_t>(q));
  record.insert(record.end(), coded.begin(), coded.end());
  return out;
}

}  // namespace ruvo::tools
