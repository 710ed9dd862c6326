// The FAT12 reader on any bytes: the image is refused with a reason, or every lookup ends
// with the file, no file or a read error, inside the image, and soon. The input is laid over
// a small valid image (XOR, longer inputs go on past it), so that most inputs get past the
// boot sector into the FAT, the folders and the cluster chains.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "machine/fat12_image.h"

namespace {

constexpr size_t kSector = 512;

void put16(std::vector<uint8_t>& b, size_t at, uint16_t value) {
  b[at] = static_cast<uint8_t>(value);
  b[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put_entry(std::vector<uint8_t>& b, size_t at, const char* name, uint8_t attributes,
               uint16_t cluster, uint16_t size) {
  for (size_t i = 0; i < 11; ++i) b[at + i] = static_cast<uint8_t>(name[i]);
  b[at + 11] = attributes;
  put16(b, at + 26, cluster);
  put16(b, at + 28, size);
}

// Eight sectors: boot, FAT, root folder, then clusters 2-6: DISK1.PIX (clusters 2 and 3),
// folder A (4) holding folder B (5) holding C.TXT (6).
std::vector<uint8_t> small_image() {
  std::vector<uint8_t> b(8 * kSector);
  b[0] = 0xEB, b[1] = 0x3C, b[2] = 0x90;
  put16(b, 11, kSector);
  b[13] = 1;         // sectors per cluster
  put16(b, 14, 1);   // reserved
  b[16] = 1;         // FATs
  put16(b, 17, 16);  // root entries
  put16(b, 19, 8);   // sectors
  b[21] = 0xF8;
  put16(b, 22, 1);  // sectors per FAT
  const uint8_t fat[] = {0xF8, 0xFF, 0xFF, 0x03, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  for (size_t i = 0; i < sizeof fat; ++i) b[kSector + i] = fat[i];
  put_entry(b, 2 * kSector, "DISK1   PIX", 0x20, 2, 700);
  put_entry(b, 2 * kSector + 32, "A          ", 0x10, 4, 0);
  put_entry(b, 5 * kSector, "B          ", 0x10, 5, 0);
  put_entry(b, 6 * kSector, "C       TXT", 0x20, 6, 100);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = small_image();
  std::vector<uint8_t> bytes = base;
  if (size > bytes.size()) bytes.resize(size);
  for (size_t i = 0; i < size; ++i) bytes[i] ^= data[i];
  auto image = ruvo::Fat12Image::from_bytes(std::move(bytes));
  const auto* floppy = std::get_if<ruvo::Fat12Image>(&image);
  if (floppy == nullptr) return 0;
  const std::vector<std::vector<std::string>> paths = {
      {"DISK1.PIX"}, {"disk1.pix"}, {"A"}, {"A", "B"}, {"A", "B", "C.TXT"}, {"A", "X"}};
  for (const auto& path : paths) floppy->read_file(path);
  return 0;
}
