#pragma once
// A FAT12 floppy disk image (160 KB to 2.88 MB, as DOS or mformat writes them), read-only.
// The boot sector's BPB must describe a FAT12 volume that fits the image; where it does not
// (a disk formatted by DOS 1 has none), the image is read as DOS reads it, by the FAT's media
// byte and the image's size, when they name a standard floppy (160, 180, 320, 360 and 720 KB,
// 1.2 and 1.44 MB). Otherwise the image is refused.
// A cluster chain that loops, leaves the data area, meets a bad or free cluster or ends
// before its file does is a read error, as a bad sector on a floppy would be.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace ruvo {

struct Fat12Read {
  enum class Status { kFound, kNotFound, kReadError };
  Status status = Status::kNotFound;
  std::vector<uint8_t> contents;
};

class Fat12Image {
 public:
  // The largest image read: a 2.88 MB floppy.
  static constexpr std::size_t kLargestImageBytes = 5760 * 512;

  // The image, or a sentence saying why the bytes are not a FAT12 floppy image.
  static std::variant<Fat12Image, std::string> from_bytes(std::vector<uint8_t> bytes);
  static std::variant<Fat12Image, std::string> load(const std::filesystem::path& file);

  // The file at the path's names from the root ({"GAMES", "DISK1.PIX"}), each matched as
  // DOS matches 8.3 names: in any letter case, the name cut to 8 and the extension to 3.
  Fat12Read read_file(const std::vector<std::string>& names) const;

 private:
  struct Entry {
    uint8_t attributes = 0;
    uint16_t first_cluster = 0;
    uint32_t size = 0;
  };

  explicit Fat12Image(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  uint16_t fat_entry(uint16_t cluster) const;
  // The clusters' bytes from `first`, `count` clusters, or up to the end mark when count is
  // 0; false on a read error.
  bool read_chain(uint16_t first, uint32_t count, std::vector<uint8_t>& out) const;
  bool find(std::span<const uint8_t> folder, const std::string& name, Entry& entry) const;

  std::vector<uint8_t> bytes_;
  uint32_t fat_offset_ = 0;
  uint32_t root_offset_ = 0, root_bytes_ = 0;
  uint32_t data_offset_ = 0, cluster_bytes_ = 0;
  uint16_t cluster_count_ = 0;  // clusters 2 to cluster_count_ + 1 exist
};

}  // namespace ruvo
