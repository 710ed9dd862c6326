// The payloads of a build without zlib (as the browser's is): it writes them stored and names
// a zlib payload as one it cannot inflate.
#include <gtest/gtest.h>
#include <zlib.h>

#include "snapshot/payload_compression.h"

namespace ruvo {
namespace {

TEST(StoredOnly, PayloadsAreWrittenStoredAndZlibIsRefusedByName) {
  EXPECT_EQ(default_compression(), Compression::kStored);
  const std::vector<uint8_t> payload(1000, 'x');
  const PackedPayload packed = pack_payload(payload, Compression::kZlib);
  EXPECT_EQ(packed.compression, Compression::kStored);
  EXPECT_EQ(packed.bytes, payload);
  const auto stored = unpack_payload(payload, Compression::kStored, payload.size());
  EXPECT_EQ(std::get<std::vector<uint8_t>>(stored), payload);

  uLongf size = compressBound(payload.size());
  std::vector<uint8_t> deflated(size);
  ASSERT_EQ(compress(deflated.data(), &size, payload.data(), payload.size()), Z_OK);
  deflated.resize(size);
  const auto refused = unpack_payload(deflated, Compression::kZlib, payload.size());
  EXPECT_EQ(std::get<std::string>(refused),
            "it is compressed with zlib, which this build of ruvo cannot inflate");
  // The checksum it computes itself is zlib's.
  EXPECT_EQ(crc32_of(deflated), crc32(0, deflated.data(), static_cast<uInt>(deflated.size())));
}

}  // namespace
}  // namespace ruvo
