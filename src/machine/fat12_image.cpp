// The FAT12 reader: the boot sector's parameters checked against each other and against the
// image's size (or, without them, a standard geometry), then directories and files read
// through the first FAT.
#include "machine/fat12_image.h"

#include <algorithm>
#include <optional>

#include "machine/checked_read.h"

namespace ruvo {
namespace {

constexpr uint32_t kSectorBytes = 512;
constexpr uint32_t kEntryBytes = 32;
constexpr uint32_t kMostFat12Clusters = 4084;  // from 4085 clusters on, a volume is FAT16
constexpr uint16_t kBadCluster = 0xFF7, kFirstEndMark = 0xFF8;
// A long-name entry carries 0x0F, which includes the volume-label bit, so neither kind can match a
// file name in find.
constexpr uint8_t kVolumeLabel = 0x08, kFolder = 0x10, kLongNamePart = 0x0F;
constexpr uint8_t kEndOfFolder = 0x00, kDeleted = 0xE5, kLeadingE5 = 0x05;

// Reads low byte first, so the bytes 0x00 0x02 give 512. There is no bounds check: callers must
// know that at + 1 lies inside the vector.
uint16_t le16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return le16(b, at) | static_cast<uint32_t>(le16(b, at + 2)) << 16;
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A name as its directory entry spells it: 8 characters of name and 3 of extension, upper
// case, padded with blanks; longer parts are cut, as DOS cuts them.
std::string entry_name(const std::string& name) {
  // "disk1.pix" becomes "DISK1   PIX". The split is at the first dot; a name without one keeps its
  // three extension blanks.
  std::string field(11, ' ');
  const size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (size_t i = 0; i < std::min<size_t>(base.size(), 8); ++i) field[i] = upper(base[i]);
  for (size_t i = 0; i < std::min<size_t>(extension.size(), 3); ++i)
    field[8 + i] = upper(extension[i]);
  return field;
}

// A volume's layout in sectors, as a BPB gives it.
struct VolumeLayout {
  uint32_t sectors_per_cluster = 0, reserved = 0, fats = 0, root_entries = 0;
  uint32_t total_sectors = 0, fat_sectors = 0;
  uint8_t media = 0;
};

// The floppies DOS knows by the FAT's media byte alone, told apart by their size.
constexpr struct StandardFloppy {
  uint32_t kilobytes;
  VolumeLayout layout;
} kStandardFloppies[] = {
    {160, {1, 1, 2, 64, 320, 1, 0xFE}},     // single-sided, 8 sectors a track
    {180, {1, 1, 2, 64, 360, 2, 0xFC}},     // single-sided, 9 sectors a track
    {320, {2, 1, 2, 112, 640, 1, 0xFF}},    // double-sided, 8 sectors a track
    {360, {2, 1, 2, 112, 720, 2, 0xFD}},    // double-sided, 9 sectors a track
    {720, {2, 1, 2, 112, 1440, 3, 0xF9}},   // 3.5", double density
    {1200, {1, 1, 2, 224, 2400, 7, 0xF9}},  // 5.25", high density
    {1440, {1, 1, 2, 224, 2880, 9, 0xF0}},  // 3.5", high density
};

std::optional<VolumeLayout> standard_layout(const std::vector<uint8_t>& b) {
  for (const StandardFloppy& floppy : kStandardFloppies)
    if (b.size() == floppy.kilobytes * 1024u && b[kSectorBytes] == floppy.layout.media)
      return floppy.layout;
  return std::nullopt;
}

// The layout the boot sector's BPB describes, checked against itself and the image, or why
// it describes none. The jump before it is not required: DOS does not need it to read a disk.
std::variant<VolumeLayout, std::string> layout_from_boot_sector(const std::vector<uint8_t>& b) {
  if (le16(b, 11) != kSectorBytes) return "its sectors are not 512 bytes";
  VolumeLayout l;
  l.sectors_per_cluster = b[13];
  if (l.sectors_per_cluster == 0 || l.sectors_per_cluster > 64 ||
      (l.sectors_per_cluster & (l.sectors_per_cluster - 1)) != 0)
    return "its sectors per cluster are not a power of two up to 64";
  l.reserved = le16(b, 14);
  l.fats = b[16];
  l.root_entries = le16(b, 17);
  l.total_sectors = le16(b, 19) != 0 ? le16(b, 19) : le32(b, 32);
  l.media = b[21];
  l.fat_sectors = le16(b, 22);
  if (l.reserved == 0) return "it has no reserved boot sector";
  if (l.fats < 1 || l.fats > 2) return "it has not one or two FATs";
  if (l.root_entries == 0 || l.root_entries * kEntryBytes % kSectorBytes != 0)
    return "its root folder does not fill whole sectors";
  if (l.media != 0xF0 && l.media < 0xF8) return "its media descriptor is no floppy's";
  if (l.fat_sectors == 0) return "its FAT is empty";
  if (l.total_sectors > Fat12Image::kLargestImageBytes / kSectorBytes ||
      l.total_sectors * kSectorBytes > b.size())
    return "its volume is larger than the image";
  const uint32_t root_sectors = l.root_entries * kEntryBytes / kSectorBytes;
  const uint32_t data_start = l.reserved + l.fats * l.fat_sectors + root_sectors;
  if (data_start >= l.total_sectors) return "its FATs and root folder leave no data area";
  const uint32_t clusters = (l.total_sectors - data_start) / l.sectors_per_cluster;
  if (clusters == 0 || clusters > kMostFat12Clusters) return "it is not a FAT12 volume";
  if (l.fat_sectors * kSectorBytes * 2 < (clusters + 2) * 3) return "its FAT is too small";
  if (b[l.reserved * kSectorBytes] != l.media) return "its FAT does not begin with the media byte";
  return l;
}

}  // namespace

// Read without blocking, a regular file only (a FIFO or a device named as an image is refused
// at once), its size checked before it is read.
std::variant<Fat12Image, std::string> Fat12Image::load(const std::filesystem::path& file) {
  ReadResult read = read_checked(file, kLargestImageBytes);
  if (const ReadRefusal* refusal = std::get_if<ReadRefusal>(&read))
    return refusal->problem == ReadProblem::kTooLarge ? "it is larger than a 2.88 MB floppy"
                                                      : refusal->reason;
  return from_bytes(std::move(std::get<std::vector<uint8_t>>(read)));
}

std::variant<Fat12Image, std::string> Fat12Image::from_bytes(std::vector<uint8_t> bytes) {
  if (bytes.size() < kSectorBytes) return "it is shorter than a boot sector";
  if (bytes.size() > kLargestImageBytes) return "it is larger than a 2.88 MB floppy";
  auto layout = layout_from_boot_sector(bytes);
  if (std::holds_alternative<std::string>(layout)) {
    // As DOS reads a disk without a BPB (formatted by DOS 1): the FAT's media byte and the
    // disk's size name one of the standard geometries.
    const std::optional<VolumeLayout> standard = standard_layout(bytes);
    if (!standard)
      return std::get<std::string>(layout) +
             ", and its size and its FAT's media byte match no floppy's";
    layout = *standard;
  }
  const VolumeLayout& l = std::get<VolumeLayout>(layout);
  const uint32_t root_sectors = l.root_entries * kEntryBytes / kSectorBytes;
  const uint32_t clusters = (l.total_sectors - l.reserved - l.fats * l.fat_sectors - root_sectors) /
                            l.sectors_per_cluster;
  Fat12Image image(std::move(bytes));
  image.fat_offset_ = l.reserved * kSectorBytes;
  image.root_offset_ = (l.reserved + l.fats * l.fat_sectors) * kSectorBytes;
  image.root_bytes_ = root_sectors * kSectorBytes;
  image.data_offset_ = image.root_offset_ + image.root_bytes_;
  image.cluster_bytes_ = l.sectors_per_cluster * kSectorBytes;
  image.cluster_count_ = static_cast<uint16_t>(clusters);
  return image;
}

// Two entries share three bytes. Cluster 2 is the low 12 bits of the pair at byte 3, cluster 3 the
// high 12 bits of the pair at byte 4.
uint16_t Fat12Image::fat_entry(uint16_t cluster) const {
  const uint32_t at = fat_offset_ + cluster + cluster / 2u;
  const uint16_t pair = le16(bytes_, at);
  return static_cast<uint16_t>((cluster & 1) ? pair >> 4 : pair & 0xFFF);
}

// Appends to `out` as it goes, so a failed read can leave part of the chain there.
bool Fat12Image::read_chain(uint16_t first, uint32_t count, std::vector<uint8_t>& out) const {
  const uint32_t last_cluster = cluster_count_ + 1u;
  if (count > cluster_count_) return false;  // more than the disk holds
  std::vector<bool> seen(last_cluster + 1u, false);
  uint16_t cluster = first;
  for (uint32_t read = 0; count == 0 || read < count; ++read) {
    // The range test must precede the lookup in `seen`. A free entry's 0 fails it too, and `seen`
    // ends a looping chain even when count is 0.
    if (cluster < 2 || cluster > last_cluster || seen[cluster]) return false;
    seen[cluster] = true;
    const auto start = bytes_.begin() + data_offset_ + (cluster - 2u) * cluster_bytes_;
    out.insert(out.end(), start, start + cluster_bytes_);
    const uint16_t next = fat_entry(cluster);
    // An end mark is an error if clusters are still owed: with count 3, meeting it after the
    // second returns false.
    if (next >= kFirstEndMark) return count == 0 || read + 1 == count;
    if (next == kBadCluster) return false;
    cluster = next;
  }
  // Reached when count clusters are read and the chain goes on; the surplus is ignored.
  return true;
}

bool Fat12Image::find(std::span<const uint8_t> folder, const std::string& name,
                      Entry& entry) const {
  const std::string wanted = entry_name(name);
  for (size_t at = 0; at + kEntryBytes <= folder.size(); at += kEntryBytes) {
    const std::span<const uint8_t> e = folder.subspan(at, kEntryBytes);
    if (e[0] == kEndOfFolder) break;
    if (e[0] == kDeleted) continue;
    const uint8_t attributes = e[11];
    if (attributes == kLongNamePart || (attributes & kVolumeLabel)) continue;
    std::string spelled(e.begin(), e.begin() + 11);
    // A first byte of 0xE5 would mark the entry deleted, so a name really starting with it is
    // stored with 0x05.
    if (e[0] == kLeadingE5) spelled[0] = static_cast<char>(0xE5);
    std::transform(spelled.begin(), spelled.end(), spelled.begin(), upper);
    if (spelled != wanted) continue;
    entry.attributes = attributes;
    entry.first_cluster = static_cast<uint16_t>(e[26] | e[27] << 8);
    // The top byte is widened to unsigned before the shift, which would otherwise reach the sign
    // bit of an int.
    entry.size = static_cast<uint32_t>(e[28] | e[29] << 8 | e[30] << 16) |
                 static_cast<uint32_t>(e[31]) << 24;
    return true;
  }
  return false;
}

Fat12Read Fat12Image::read_file(const std::vector<std::string>& names) const {
  Fat12Read result;
  if (names.empty()) return result;
  // The root folder is a fixed area outside the clusters; copying it lets the loop treat it like a
  // subfolder read through its chain.
  std::vector<uint8_t> folder(bytes_.begin() + root_offset_,
                              bytes_.begin() + root_offset_ + root_bytes_);
  Entry entry;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!find(folder, names[i], entry)) return result;
    const bool last = i + 1 == names.size();
    // True for a folder in last place and for a file in the middle of the path; both count as not
    // found.
    if (last == ((entry.attributes & kFolder) != 0)) return result;  // a folder is no file
    folder.clear();
    // Count 0 follows the chain to its end mark, so the folder entry's size field is not
    // consulted.
    if (!last && !read_chain(entry.first_cluster, 0, folder)) {
      result.status = Fat12Read::Status::kReadError;
      return result;
    }
  }
  // Rounds up in 64 bits, as a size near 4 GB would wrap in 32: 1025 bytes in 1024-byte clusters
  // need 2. An empty file needs 0, so its chain is never followed.
  const auto clusters =
      static_cast<uint32_t>((uint64_t{entry.size} + cluster_bytes_ - 1) / cluster_bytes_);
  if (clusters > 0 && !read_chain(entry.first_cluster, clusters, result.contents)) {
    result.status = Fat12Read::Status::kReadError;
    result.contents.clear();
    return result;
  }
  // Cuts off the unused tail of the last cluster.
  result.contents.resize(entry.size);
  result.status = Fat12Read::Status::kFound;
  return result;
}

}  // namespace ruvo
