#include "pictures/picture_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "pictures/pictures.h"
#include "screen/pages.h"

namespace ruvo {

namespace {

constexpr uint32_t kFirstPaletteSymbol = 6;
constexpr uint32_t kFirstPairSymbol = 22;
constexpr uint16_t kMaxPairColumns = 320;
constexpr uint32_t kAreaPlaneBytes = kAreaPlaneRows * kBytesPerLine;    // 21,280
constexpr uint32_t kTitlePlaneBytes = kTitlePlaneRows * kBytesPerLine;  // 28,000

// One byte of the record; false at its end.
bool read_byte(const RecordReader& read, uint8_t& byte) {
  return read(std::span<uint8_t>(&byte, 1)) == 1;
}

// Lookup of the code tree by the next 10 bits: up to three whole codes that end within them,
// or none, and then the node reached after 10 bits, from which decoding goes on bit by bit.
constexpr uint8_t kLookupBits = 10;
constexpr uint32_t kLookupSize = 1u << kLookupBits;

struct alignas(8) CodeEntry {
  std::array<uint8_t, 4> symbols;  // symbols[0] is the node number when count is 0
  uint8_t first_bits;              // bits of symbols[0] alone
  uint8_t total_bits;              // bits of all `count` symbols
  uint8_t count;
};
using CodeLookup = std::array<CodeEntry, kLookupSize>;

// The first code alone for each 10 bits: the symbol (or node) and its bits, and whether a
// leaf was reached.
struct FirstCode {
  uint8_t value;
  uint8_t bits;
  bool leaf;
};
using FirstCodes = std::array<FirstCode, kLookupSize>;

// Depth-first over the tree, at most kLookupBits deep (so a tree with cycles also ends);
// every one of the 2^10 bit patterns is reached.
void walk_tree(const std::array<uint8_t, kTreeAreaBytes>& tree, FirstCodes& firsts, uint8_t node,
               uint32_t prefix, uint8_t depth) {
  for (uint32_t bit = 0; bit < 2; ++bit) {
    const uint8_t next = tree[2 * node + (bit ? 0 : 1)];
    const uint32_t path = prefix << 1 | bit;
    const uint8_t bits = static_cast<uint8_t>(depth + 1);
    if (next & 0x80) {
      const uint32_t spare = kLookupBits - bits;
      std::fill_n(firsts.begin() + (path << spare), 1u << spare,
                  FirstCode{static_cast<uint8_t>(next & 0x7F), bits, true});
    } else if (bits == kLookupBits) {
      firsts[path] = {next, bits, false};
    } else {
      walk_tree(tree, firsts, next, path, bits);
    }
  }
}

void build_code_lookup(const std::array<uint8_t, kTreeAreaBytes>& tree, CodeLookup& lookup) {
  FirstCodes firsts;
  walk_tree(tree, firsts, 0, 0, 0);
  // The codes that follow within the same bits: the first code of the remaining bits (their
  // low bits unknown, so only a code that ends within the known ones counts). Without
  // branches: which patterns hold a second or third code is unpredictable.
  const auto fits = [](const FirstCode& next, uint32_t used) {
    return next.leaf && next.bits + used <= kLookupBits;
  };
  for (uint32_t i = 0; i < kLookupSize; ++i) {
    const FirstCode& first = firsts[i];
    const uint32_t used1 = first.bits;
    const FirstCode& next1 = firsts[(i << used1) & (kLookupSize - 1)];
    const bool second = first.leaf && fits(next1, used1);
    const uint32_t used2 = used1 + (second ? next1.bits : 0);
    const FirstCode& next2 = firsts[(i << used2) & (kLookupSize - 1)];
    const bool third = second && fits(next2, used2);
    lookup[i] = {{first.value, next1.value, next2.value, 0},
                 first.bits,
                 static_cast<uint8_t>(used2 + (third ? next2.bits : 0)),
                 static_cast<uint8_t>(first.leaf ? 1 + second + third : 0)};
  }
}

// The 64 bits that start at a bit position (most significant bit first).
uint64_t bits_at(const uint8_t* data, uint32_t bit_position) {
  uint64_t word;
  std::memcpy(&word, data + (bit_position >> 3), sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word << (bit_position & 7);
}

// The row data's run-length expansion, carried from chunk to chunk.
struct RowExpander {
  uint32_t next_symbol = 0;
  uint32_t end_symbol = 0;
  uint16_t width = 0;     // W: the distance in bytes to the same place two rows earlier
  uint8_t escape = 0;     // K
  uint8_t owed = 0;       // outputs of RunValue still owed by the current run
  uint32_t produced = 0;  // pair numbers in the current chunk, at RowBuffer[W]
};

// Produces the next chunk of up to 16,384 pair numbers behind the W carried-over bytes.
void expand_rows(PictureState& ps, RowExpander& ex) {
  // The last two rows' worth of the previous chunk moves to the front. This happens here and
  // not at the end of the previous call, because the rows of that chunk still read the rows
  // two above them there while they are converted.
  uint8_t* const base = ps.RowBuffer.data();
  std::memmove(base, base + ex.produced, ex.width);
  uint8_t* const out = base + ex.width;
  uint32_t n = 0;
  while (n < kRowChunkBytes) {
    if (ex.owed > 0) {
      const uint32_t take = std::min<uint32_t>(ex.owed, kRowChunkBytes - n);
      std::memset(out + n, ps.RunValue, take);
      n += take;
      ex.owed = static_cast<uint8_t>(ex.owed - take);
      continue;
    }
    if (n <= kRowChunkBytes - 128) {
      // Away from the end of the chunk and of the symbols, a run is written as whole 8-byte
      // words of its value (the bytes past its end are rewritten by the codes after it).
      const uint8_t* const symbols = ps.SymbolBuffer.data();
      const uint8_t k = ex.escape;
      uint32_t i = ex.next_symbol;
      uint8_t value = ps.RunValue;
      while (n <= kRowChunkBytes - 128 && i + 1 < ex.end_symbol) {
        const uint8_t v = symbols[i];
        if (v == k) [[unlikely]] {
          value = symbols[i + 1];
          out[n++] = value;
          i += 2;
          continue;
        }
        ++i;
        if (v < k) {
          value = v;
          out[n++] = v;
          continue;
        }
        const uint32_t length = v - k;
        const uint64_t word = value * 0x0101010101010101ull;
        for (uint32_t j = 0; j < length; j += 8) std::memcpy(out + n + j, &word, 8);
        n += length;
      }
      ex.next_symbol = i;
      ps.RunValue = value;
      if (n > kRowChunkBytes - 128) continue;
    }
    if (ex.next_symbol >= ex.end_symbol) break;
    const uint8_t v = ps.SymbolBuffer[ex.next_symbol++];
    if (v == ex.escape) {
      // An escape as the very last symbol has no literal after it: the data ends there.
      if (ex.next_symbol >= ex.end_symbol) break;
      ps.RunValue = ps.SymbolBuffer[ex.next_symbol++];
    } else if (v < ex.escape) {
      ps.RunValue = v;
    } else {
      ex.owed = static_cast<uint8_t>(v - ex.escape - 1);
    }
    out[n++] = ps.RunValue;
  }
  // Each byte is the difference to the byte two rows above it. Blocks of W bytes never
  // overlap their source, so each block is a plain loop. At W = 0 each byte would be XORed
  // with itself; no row reads it, so the bytes are left as they are.
  for (uint32_t start = 0; ex.width > 0 && start < n; start += ex.width) {
    const uint32_t length = std::min<uint32_t>(ex.width, n - start);
    uint8_t* const dst = base + ex.width + start;
    const uint8_t* const src = base + start;
    uint32_t i = 0;
    for (; i + 8 <= length; i += 8) {
      uint64_t a, b;
      std::memcpy(&a, dst + i, 8);
      std::memcpy(&b, src + i, 8);
      a ^= b;
      std::memcpy(dst + i, &a, 8);
    }
    for (; i < length; ++i) dst[i] ^= src[i];
  }
  ex.produced = n;
}

// Pixel colour c spread so that bit b of c is bit 8b: one byte per plane.
constexpr uint32_t spread_colour(uint8_t c) {
  return (c & 1u) | (c & 2u) << 7 | (c & 4u) << 14 | (c & 8u) << 21;
}

}  // namespace

bool read_picture_record(PictureState& ps, const RecordReader& read) {
  uint8_t tree_size = 0, high = 0, low = 0;
  if (!read_byte(read, tree_size)) return false;
  // Bytes of the tree area beyond N are cleared, so a node that points past the stored
  // tree loops back to node 0 instead of following an older picture's tree.
  ps.PrefixCodeTree.fill(0);
  if (read(std::span(ps.PrefixCodeTree).first(tree_size)) != tree_size) return false;
  if (!read_byte(read, high) || !read_byte(read, low)) return false;
  ps.SymbolCount = 4u * (static_cast<uint32_t>(high) << 8 | low) + 3u;
  ps.CodedBytes = static_cast<uint32_t>(read(std::span(ps.PictureBuffer).first(kCodedDataBytes)));
  return true;
}

bool read_picture_record(Machine& machine, PictureState& ps, uint16_t handle) {
  return read_picture_record(ps, [&machine, handle](std::span<uint8_t> bytes) -> std::size_t {
    const std::optional<uint16_t> got = machine.dos.read(handle, bytes);
    return got ? *got : 0;
  });
}

bool decode_symbols(PictureState& ps) {
  if (ps.SymbolCount > kSymbolBufferBytes) return false;
  CodeLookup lookup;
  build_code_lookup(ps.PrefixCodeTree, lookup);
  const uint32_t limit = ps.CodedBytes * 8;
  const uint32_t count = ps.SymbolCount;
  const uint8_t* const data = ps.PictureBuffer.data();
  uint8_t* const out = ps.SymbolBuffer.data();
  uint32_t position = 0, s = 0;
  // The next bits, high bit first, and how many of them are valid.
  uint64_t window = 0;
  uint32_t valid = 0;
  while (s < count) {
    // Every symbol takes at least one bit; past the limit the data has ended early. This
    // also keeps the 8-byte look-ahead inside the PictureBuffer.
    if (position >= limit) return false;
    if (valid < kLookupBits) {
      window = bits_at(data, position);
      valid = 64 - (position & 7);
    }
    const CodeEntry& e = lookup[window >> (64 - kLookupBits)];
    if (e.count != 0 && s + 4 <= count) {
      std::memcpy(out + s, e.symbols.data(), 4);  // the fourth byte is overwritten later
      s += e.count;
      position += e.total_bits;
      window <<= e.total_bits;
      valid -= e.total_bits;
      continue;
    }
    position += e.first_bits;
    window <<= e.first_bits;
    valid -= e.first_bits;
    if (e.count != 0) {
      out[s++] = e.symbols[0];
      continue;
    }
    // A code longer than the lookup: on through the tree one bit at a time.
    uint8_t node = e.symbols[0];
    for (;;) {
      if (position >= limit) return false;
      const bool one = (data[position >> 3] >> (7 - (position & 7))) & 1;
      ++position;
      const uint8_t next = ps.PrefixCodeTree[2 * node + (one ? 0 : 1)];
      if (next & 0x80) {
        out[s++] = next & 0x7F;
        break;
      }
      node = next;
    }
    valid = 0;
  }
  return position <= limit;
}

std::optional<PictureLayout> read_picture_header(PictureState& ps, bool title_mode) {
  const auto& s = ps.SymbolBuffer;
  if (ps.SymbolCount < kFirstPairSymbol) return std::nullopt;
  PictureLayout layout;
  layout.title = title_mode;
  layout.pair_count = s[1];
  layout.pair_columns = static_cast<uint16_t>(s[2] << 6 | s[3]);
  layout.height = static_cast<uint16_t>(s[4] << 6 | s[5]);
  layout.row_data_start = kFirstPairSymbol + 2u * layout.pair_count;
  if (layout.pair_columns > kMaxPairColumns || layout.row_data_start > ps.SymbolCount) {
    return std::nullopt;
  }
  if (title_mode ? layout.height > kTitlePlaneRows : layout.height > kAreaPlaneRows) {
    if (title_mode) return std::nullopt;
    layout.height = kAreaPlaneRows;
  }
  // x = (c + 1) mod 640 lies in [L, R): a narrow picture starts one column left of centre.
  const uint16_t left = static_cast<uint16_t>((kScreenWidth - 2 * layout.pair_columns) / 2);
  layout.first_column = left == 0 ? 0 : static_cast<uint16_t>(left - 1);
  std::copy_n(s.begin() + kFirstPairSymbol, 2 * layout.pair_count, ps.PairTable.begin());
  return layout;
}

void convert_row(const PictureState& ps, const PictureLayout& layout,
                 std::span<const uint8_t> pairs, PlaneRow out) {
  std::array<uint8_t, kScreenWidth> colours{};
  const uint8_t k = layout.pair_count;
  for (uint32_t j = 0; j < layout.pair_columns; ++j) {
    const uint8_t v = pairs[j];
    colours[layout.first_column + 2 * j] = ps.PairTable[v] & 0x0F;
    colours[layout.first_column + 2 * j + 1] = ps.PairTable[(k + v) & 0xFF] & 0x0F;
  }
  for (uint32_t group = 0; group < 80; ++group) {
    uint32_t word = 0;
    for (int i = 0; i < 8; ++i) word |= spread_colour(colours[8 * group + i]) << (7 - i);
    for (uint32_t b = 0; b < 4; ++b) {
      out.row[out.plane_bytes * b + group] = static_cast<uint8_t>(word >> (8 * b));
    }
  }
}

PairPlaneBits pair_plane_bits(const PictureState& ps, const PictureLayout& layout) {
  // Each pair as two bits (left pixel higher) in the 16-bit lane of each plane: eight pairs
  // side by side fill the two plane bytes of 16 pixels in every lane without carries.
  PairPlaneBits bits{};
  const uint8_t k = layout.pair_count;
  const auto lanes = [](uint8_t c) {
    return (c & 1ull) | (c & 2ull) << 15 | (c & 4ull) << 30 | (c & 8ull) << 45;
  };
  for (unsigned v = 0; v < bits.size(); ++v) {
    bits[v] = lanes(ps.PairTable[v] & 0x0F) << 1 | lanes(ps.PairTable[(k + v) & 0xFF] & 0x0F);
  }
  return bits;
}

void convert_full_width_row(const PairPlaneBits& bits, std::span<const uint8_t> pairs,
                            std::span<const uint8_t> pairs_two_above, PlaneRow out) {
  // With a row two above, its plane bytes come first; only the groups of eight pairs that
  // differ from it are converted over them.
  const bool repeat = !pairs_two_above.empty();
  if (repeat) {
    for (uint32_t b = 0; b < 4; ++b) {
      uint8_t* at = out.row + out.plane_bytes * b;
      std::memcpy(at, at - 2 * kBytesPerLine, kBytesPerLine);
    }
  }
  for (uint32_t group = 0; group < 80; group += 2) {
    const uint8_t* p = pairs.data() + 4 * group;
    if (repeat) {
      uint64_t these, above;
      std::memcpy(&these, p, 8);
      std::memcpy(&above, pairs_two_above.data() + 4 * group, 8);
      if (these == above) continue;
    }
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word |= bits[p[i]] << (14 - 2 * i);
    for (uint32_t b = 0; b < 4; ++b) {
      // The lane's high byte is the left group of 8 pixels.
      const uint16_t lane = static_cast<uint16_t>(word >> (16 * b));
      const uint8_t bytes[2] = {static_cast<uint8_t>(lane >> 8), static_cast<uint8_t>(lane)};
      std::memcpy(out.row + out.plane_bytes * b + group, bytes, 2);
    }
  }
}

bool write_picture_planes(PictureState& ps, const PictureLayout& layout) {
  RowExpander ex;
  ex.next_symbol = layout.row_data_start;
  ex.end_symbol = ps.SymbolCount;
  ex.width = static_cast<uint16_t>(2 * layout.pair_columns);
  ex.escape = layout.pair_count;
  // The two rows taken to lie above the first row are zero.
  std::fill_n(ps.RowBuffer.begin(), ex.width, 0);
  // The first chunk comes before any row; the next whenever a chunk has been read to its end
  // (the rows below ask for it only when they need it, and after the last row it is asked
  // for here): the symbols each expansion takes decide the RunValue left for later pictures.
  expand_rows(ps, ex);

  const uint32_t plane_bytes = layout.title ? kTitlePlaneBytes : kAreaPlaneBytes;
  const uint32_t first_row = layout.title ? 0 : kAreaPlaneRows - layout.height;
  const bool full_width = layout.pair_columns == kMaxPairColumns;
  const PairPlaneBits bits = pair_plane_bits(ps, layout);
  // A row is converted where it lies in the RowBuffer, with the row two above it W bytes
  // before; one that runs across two chunks is gathered into `straddling` first. Where pairs
  // repeat those two rows above (flat areas, two-row dithers) the plane bytes are copied.
  std::array<uint8_t, kMaxPairColumns> straddling{};
  const uint8_t* const chunk = ps.RowBuffer.data() + ex.width;
  uint32_t read = 0;
  for (uint32_t row = 0; row < layout.height; ++row) {
    if (read == ex.produced) {
      expand_rows(ps, ex);
      read = 0;
      if (ex.produced == 0) return false;
    }
    std::span<const uint8_t> pairs, above;
    if (read + layout.pair_columns <= ex.produced) {
      pairs = {chunk + read, layout.pair_columns};
      if (row >= 2) above = {chunk + read - ex.width, layout.pair_columns};
      read += layout.pair_columns;
    } else {
      for (uint32_t filled = 0; filled < layout.pair_columns;) {
        if (read == ex.produced) {
          expand_rows(ps, ex);
          read = 0;
          if (ex.produced == 0) return false;
        }
        const uint32_t take = std::min(layout.pair_columns - filled, ex.produced - read);
        std::memcpy(straddling.data() + filled, chunk + read, take);
        filled += take;
        read += take;
      }
      pairs = std::span(straddling).first(layout.pair_columns);
    }
    const PlaneRow out{ps.PictureBuffer.data() + (first_row + row) * kBytesPerLine, plane_bytes};
    if (full_width) {
      convert_full_width_row(bits, pairs, above, out);
    } else {
      convert_row(ps, layout, pairs, out);
    }
  }
  if (read == kRowChunkBytes) expand_rows(ps, ex);
  if (layout.title) {
    // Rows below a short title are never shown; they are left colour 0.
    for (int b = 0; b < 4; ++b) {
      std::fill_n(ps.PictureBuffer.begin() + plane_bytes * b + layout.height * kBytesPerLine,
                  (kTitlePlaneRows - layout.height) * kBytesPerLine, 0);
    }
  }
  return true;
}

uint8_t convert_colour(uint8_t c) {
  return static_cast<uint8_t>((c >> 1 & 1) | (c >> 3 & 1) << 1 | (c >> 5 & 1) << 2 | (c & 1) << 3 |
                              (c >> 2 & 1) << 4 | (c >> 4 & 1) << 5);
}

void program_palette(Devices& rt, std::span<const uint8_t, 16> colours) {
  wait_vertical_retrace(rt);  // also leaves the attribute controller expecting an index
  for (uint8_t i = 0; i < 16; ++i) {
    rt.machine.out8(kAttributePort, i);
    rt.machine.out8(kAttributePort, convert_colour(colours[i]));
  }
  rt.machine.out8(kAttributePort, 0x20);
}

bool decode_picture(Pictures& rt) {
  PictureState& ps = rt.pictures;
  if (!decode_symbols(ps)) return false;
  const std::optional<PictureLayout> layout = read_picture_header(ps, ps.TitleMode);
  if (!layout || !write_picture_planes(ps, *layout)) return false;
  // The planes are not on the screen yet, so the palette may follow them.
  std::array<uint8_t, 16> colours;
  std::copy_n(ps.SymbolBuffer.begin() + kFirstPaletteSymbol, 16, colours.begin());
  program_palette(rt, colours);
  ps.LastPictureHeight = layout->height;
  ps.PictureLimit = layout->height;
  return true;
}

}  // namespace ruvo
