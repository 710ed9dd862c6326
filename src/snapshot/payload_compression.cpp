// RUVO_ZLIB is defined where the build links zlib.
#include "snapshot/payload_compression.h"

#include <array>
#include <utility>

#if RUVO_ZLIB
#include <zlib.h>
#endif

namespace ruvo {
namespace {

#if RUVO_ZLIB
constexpr bool kHaveZlib = true;
#else
constexpr bool kHaveZlib = false;
#endif

// A moment is written at every line the game asks for: a fast level keeps the writer's work per
// line small, for a file only a little larger than at the best level.
#if RUVO_ZLIB
constexpr int kZlibLevel = 3;
#endif

// Indexed by the value of Compression in both directions: compression_name casts the enum to an
// index, compression_named casts an index back. The order must stay that of the enum, and the
// spellings are what files record.
constexpr std::array<std::string_view, 2> kNames = {"stored", "zlib"};

// Entry n is the byte n after eight steps, lowest bit first. For n = 0x80, seven steps only shift
// it down to 1 and the eighth meets a set bit, so the entry is 0xEDB88320.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

}  // namespace

Compression default_compression() {
  return kHaveZlib ? Compression::kZlib : Compression::kStored;
}

std::string_view compression_name(Compression compression) {
  return kNames[static_cast<std::size_t>(compression)];
}

std::optional<Compression> compression_named(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Compression>(i);
  return std::nullopt;
}

PackedPayload pack_payload(std::span<const uint8_t> payload, Compression compression) {
#if RUVO_ZLIB
  if (compression == Compression::kZlib) {
    // compressBound gives the worst case, so the buffer holds whatever compress2 produces;
    // compress2 then replaces size with the real length, to which the buffer is cut.
    uLongf size = compressBound(payload.size());
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, payload.data(), payload.size(), kZlibLevel) == Z_OK) {
      packed.resize(size);
      return {Compression::kZlib, std::move(packed)};
    }
  }
#else
  (void)compression;
#endif
  return {Compression::kStored, {payload.begin(), payload.end()}};
}

std::variant<std::vector<uint8_t>, std::string> unpack_payload(std::span<const uint8_t> packed,
                                                               Compression compression,
                                                               std::size_t size) {
  if (compression == Compression::kStored) {
    if (packed.size() != size) return std::string("it is damaged (impossible sizes)");
    return std::vector<uint8_t>(packed.begin(), packed.end());
  }
#if RUVO_ZLIB
  std::vector<uint8_t> payload(size);
  uLongf payload_size = size;
  // A stream that inflates past `size` overruns the room given and makes uncompress fail; a
  // shorter one succeeds but leaves payload_size below `size`, which the second test catches.
  if (uncompress(payload.data(), &payload_size, packed.data(), packed.size()) != Z_OK ||
      payload_size != size)
    return std::string("it is damaged (it does not decompress)");
  return payload;
#else
  return std::string("it is compressed with zlib, which this build of ruvo cannot inflate");
#endif
}

uint32_t crc32_of(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const uint8_t byte : bytes) crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  // The final inversion undoes the starting value when there are no bytes, so an empty span gives
  // 0.
  return crc ^ 0xFFFFFFFF;
}

}  // namespace ruvo
