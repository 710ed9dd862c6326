#pragma once
// How a snapshot file's payload is kept: as it is ("stored") or compressed with zlib. A build
// without zlib (the browser's) writes stored payloads and reads only those; it names what it
// cannot read. The checksum is computed here, so every build has it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ruvo {

enum class Compression { kStored, kZlib };

// What this build writes: zlib where it has it, else stored.
Compression default_compression();
// The name a snapshot file records ("stored", "zlib"), and the compression of a name.
std::string_view compression_name(Compression compression);
std::optional<Compression> compression_named(std::string_view name);

// A payload as it is kept, and how: stored when asked, when this build has no zlib, or when
// compressing fails (out of memory), so the file's header never names what was not done.
struct PackedPayload {
  Compression compression;
  std::vector<uint8_t> bytes;
};
PackedPayload pack_payload(std::span<const uint8_t> payload, Compression compression);
// The payload of `size` bytes kept as `packed`, or a sentence saying why it cannot be had: this
// build cannot inflate it, or it does not decompress to that size.
std::variant<std::vector<uint8_t>, std::string> unpack_payload(std::span<const uint8_t> packed,
                                                               Compression compression,
                                                               std::size_t size);

// The CRC-32 of zlib and PNG (polynomial 0xEDB88320).
uint32_t crc32_of(std::span<const uint8_t> bytes);

}  // namespace ruvo
