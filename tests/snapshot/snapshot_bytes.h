/*
 * Takes a snapshot file apart into its header, its named state records and the transcript bytes
 * after them, and joins them again. A test changes the records, then file() works out the sizes
 * and the checksum anew, so that a reader reaches the changed values. The other header bytes and
 * the transcript go back as they were read.
 */
#pragma once
// A snapshot file of format 3 with a stored payload, read and written as
// docs/snapshot-format.md says (independently of ruvo's own reader): its state records can be
// changed, removed or added, and the file made again with its checksum right.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ruvo::test {

class SnapshotBytes {
 public:
  using Bytes = std::vector<uint8_t>;

  explicit SnapshotBytes(const Bytes& file) : header_(file.begin(), file.begin() + 44) {
    const Bytes payload(file.begin() + 44, file.end());
    std::size_t at = 4;
    const uint32_t count = get(payload, 0, 4);
    for (uint32_t i = 0; i < count; ++i) {
      // A record is a byte of name length, the name, four bytes of value size and the value: "cpu"
      // with a 2-byte value takes 1 + 3 + 4 + 2 = 10 bytes.
      const std::size_t name_size = payload[at];
      std::string name(payload.begin() + at + 1, payload.begin() + at + 1 + name_size);
      at += 1 + name_size;
      const uint32_t size = get(payload, at, 4);
      at += 4;
      records.emplace_back(std::move(name),
                           Bytes(payload.begin() + at, payload.begin() + at + size));
      at += size;
    }
    transcript_.assign(payload.begin() + at, payload.end());
  }

  // The reference points into records, so adding or removing a record can leave it dangling.
  Bytes& value(const std::string& name) {
    for (auto& [record, value] : records)
      if (record == name) return value;
    throw std::out_of_range(name);
  }

  Bytes file() const {
    Bytes payload;
    put(payload, records.size(), 4);
    for (const auto& [name, value] : records) {
      put(payload, name.size(), 1);
      payload.insert(payload.end(), name.begin(), name.end());
      put(payload, value.size(), 4);
      payload.insert(payload.end(), value.begin(), value.end());
    }
    // Taken before the transcript is added, as the header holds the size of the records alone
    // apart from that of the whole payload.
    const std::size_t state_size = payload.size();
    payload.insert(payload.end(), transcript_.begin(), transcript_.end());
    Bytes file = header_;
    set(file, 20, state_size);
    set(file, 24, payload.size());
    set(file, 36, payload.size());
    set(file, 40, crc32(0, payload.data(), static_cast<uInt>(payload.size())));
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
  }

  std::vector<std::pair<std::string, Bytes>> records;

 private:
  // Low byte first: 2C 01 00 00 reads as 300.
  static uint32_t get(const Bytes& bytes, std::size_t at, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= uint32_t{bytes[at + i]} << (8 * i);
    return value;
  }
  static void put(Bytes& out, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  static void set(Bytes& out, std::size_t at, uint64_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }

  Bytes header_, transcript_;
};

}  // namespace ruvo::test
