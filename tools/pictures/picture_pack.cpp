/*
 * Turns manifest text into a list of entries, then lays their records end to end in two byte
 * streams beside a table of start offsets. Parsing leaves the record bytes empty; the caller has
 * to load them before packing, which only copies. Both steps stop at the first problem, with a
 * message in `error`.
 */
#include "picture_pack.h"

#include <algorithm>
#include <sstream>

namespace ruvo::tools {

namespace {

constexpr int kPictureCount = 32;
constexpr std::size_t kLargestOffset = 0xFFFFFF;

// The low byte goes first: offset 0x012345 is stored as 45 23 01 00.
void put_entry(std::array<uint8_t, 256>& index, std::size_t at, uint32_t offset) {
  for (int i = 0; i < 4; ++i) index[at + i] = static_cast<uint8_t>(offset >> (8 * i));
}

}  // namespace

std::optional<std::vector<PackEntry>> parse_manifest(std::string_view text,
                                                     const std::filesystem::path& records_dir,
                                                     std::string& error) {
  std::vector<PackEntry> entries;
  std::array<bool, kPictureCount> seen{};
  std::istringstream in{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string picture, file, where, extra;
    if (!(words >> picture)) continue;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    if (!(words >> file >> where) || (words >> extra)) {
      return fail("expected NUMBER FILE.rec 1|2|both");
    }
    PackEntry entry;
    // The order of these checks matters: std::stoi sees only one or two digits, so it cannot
    // throw. The condition also stores the number, and since "5" and "05" both give 5, the
    // duplicate check below compares values, not spellings.
    if (picture.empty() || picture.size() > 2 ||
        !std::all_of(picture.begin(), picture.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (entry.number = std::stoi(picture)) >= kPictureCount) {
      return fail("picture number '" + picture + "' is not 0-31");
    }
    if (seen[entry.number]) return fail("picture " + picture + " is listed twice");
    seen[entry.number] = true;
    if (where == "1" || where == "both") entry.in_file1 = true;
    if (where == "2" || where == "both") entry.in_file2 = true;
    if (!entry.in_file1 && !entry.in_file2) return fail("'" + where + "' is not 1, 2 or both");
    const std::filesystem::path record(file);
    entry.record_file = record.is_absolute() ? record : records_dir / record;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<PackedPictures> pack_pictures(const std::vector<PackEntry>& entries,
                                            std::string& error) {
  PackedPictures packed;
  packed.index.fill(0xFF);
  std::vector<const PackEntry*> ordered;
  for (const PackEntry& e : entries) ordered.push_back(&e);
  std::sort(ordered.begin(), ordered.end(),
            [](const PackEntry* a, const PackEntry* b) { return a->number < b->number; });
  for (const PackEntry* e : ordered) {
    for (int f = 0; f < 2; ++f) {
      if (!(f == 0 ? e->in_file1 : e->in_file2)) continue;
      std::vector<uint8_t>& file = f == 0 ? packed.file1 : packed.file2;
      // Only where a record starts is limited, so the last one may run past this point. Staying
      // within 0xFFFFFF keeps the fourth byte zero, which tells a present picture from the 0xFF
      // fill.
      if (file.size() > kLargestOffset) {
        error = "picture file " + std::to_string(f + 1) + " grows past 16 MB";
        return std::nullopt;
      }
      // The size before the append is the record's offset, so this comes before the insert.
      // Picture 5 in file 2 has its entry at 128 + 20 = 148.
      put_entry(packed.index, 128 * f + 4 * e->number, static_cast<uint32_t>(file.size()));
      file.insert(file.end(), e->record.begin(), e->record.end());
    }
  }
  return packed;
}

}  // namespace ruvo::tools
