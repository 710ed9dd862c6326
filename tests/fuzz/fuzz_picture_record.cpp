// One picture record, read and decoded as far as it goes: the symbols, the header with its
// limits, and the planes. The first byte chooses the title layout (bit 0).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "pictures/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const auto ps = std::make_unique<ruvo::PictureState>();
  *ps = {};
  const bool title = data[0] & 1;
  std::span<const uint8_t> record(data + 1, size - 1);
  const ruvo::RecordReader read = [&record](std::span<uint8_t> buffer) {
    const std::size_t count = std::min(buffer.size(), record.size());
    std::memcpy(buffer.data(), record.data(), count);
    record = record.subspan(count);
    return count;
  };
  if (!ruvo::read_picture_record(*ps, read) || !ruvo::decode_symbols(*ps)) return 0;
  const std::optional<ruvo::PictureLayout> layout = ruvo::read_picture_header(*ps, title);
  if (layout) ruvo::write_picture_planes(*ps, *layout);
  return 0;
}
