#include "app/save_folder.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// The files the game reads from its disks, looked for on each image of the stack in turn.
constexpr std::array<const char*, 7> kDataFiles = {"DISK1.PIX", "DISK2.PIX", "RUVO0", "RUVO1",
                                                   "RUVO2",     "RUVO3",     "RUVO4"};

// FNV-1a over each data file's name and contents (or its absence), as six hex digits.
std::string data_files_hash(const std::vector<DiskImage>& images) {
  uint64_t hash = 0xCBF29CE484222325;
  auto add = [&hash](const auto& bytes) {
    for (const auto byte : bytes) hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001B3;
  };
  for (const char* name : kDataFiles) {
    add(std::string(name) + '\0');
    for (const DiskImage& disk : images) {
      const Fat12Read read = disk.image.read_file({name});
      if (read.status != Fat12Read::Status::kFound) continue;
      add(read.contents);
      break;
    }
  }
  char text[7];
  std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>((hash ^ hash >> 32) & 0xFFFFFF));
  return text;
}

}  // namespace

std::string save_folder_name(const std::string& title, const std::vector<DiskImage>& images) {
  const bool plain_name = !title.empty() && title != "." && title != "..";
  const std::string name = plain_name ? title : "game";
  return images.empty() ? name : name + "-" + data_files_hash(images);
}

fs::path game_save_folder(const fs::path& root, const std::string& title,
                          const std::vector<DiskImage>& images) {
  const fs::path folder = root / save_folder_name(title, images);
  if (images.empty()) return folder;
  const fs::path old_folder = root / save_folder_name(title, {});
  std::error_code error;
  if (!fs::exists(folder, error) && fs::is_regular_file(old_folder / kResumeMomentName, error))
    return old_folder;
  return folder;
}

}  // namespace ruvo
