// DOS paths on host folders. A path is split at either slash; "." and ".." are applied
// lexically with ".." at the root staying there. Each name is matched case-insensitively
// against the entries of its host folder, listed beneath the drive's folder so that a link
// cannot show what lies outside; a name that matches none (a file to be created) keeps the
// spelling the program gave.
#include "machine/drives.h"

#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <vector>

#include "machine/beneath.h"

namespace ruvo {
namespace {

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upper(x) == upper(y); });
}

// Characters DOS refuses in a name (besides the separators, which split the path).
bool bad_name_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
         c == '|';
}

// The entry of the folder `relative` beneath `root` whose name equals `name` ignoring case:
// an exact match first, then the first in sorted order, so the choice does not depend on the
// directory's order.
std::string match_entry(const std::filesystem::path& root, const std::filesystem::path& relative,
                        const std::string& name) {
  FileDescriptor fd = open_beneath(root, relative, O_RDONLY | O_DIRECTORY);
  if (!fd) return name;
  DIR* folder = ::fdopendir(fd.get());
  if (!folder) return name;
  fd.release();  // the listing closes it
  std::vector<std::string> candidates;
  bool exact = false;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name == name) exact = true;
    if (same_name(entry_name, name)) candidates.emplace_back(entry_name);
  }
  ::closedir(folder);
  if (exact || candidates.empty()) return name;
  return *std::min_element(candidates.begin(), candidates.end());
}

}  // namespace

void Drives::mount(char letter, std::filesystem::path folder) {
  if (const int i = index(letter); i >= 0) {
    mounts_[i] = {};
    mounts_[i].kind = Mount::Kind::kFolder;
    mounts_[i].folder = std::move(folder);
  }
}

void Drives::mount_empty(char letter) {
  if (const int i = index(letter); i >= 0) {
    mounts_[i] = {};
    mounts_[i].kind = Mount::Kind::kEmpty;
  }
}

void Drives::unmount(char letter) {
  if (const int i = index(letter); i >= 0) mounts_[i] = {};
}

void Drives::set_current(char letter) {
  if (index(letter) >= 0) current_ = upper(letter);
}

const Mount& Drives::mount_of(char letter) const {
  static const Mount kNone{};
  const int i = index(letter);
  return i >= 0 ? mounts_[i] : kNone;
}

int Drives::index(char letter) {
  const char u = upper(letter);
  return (u >= 'A' && u <= 'Z') ? u - 'A' : -1;
}

ResolvedPath Drives::resolve(std::string_view dos_path) const {
  ResolvedPath result;
  result.drive = current_;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    if (index(dos_path[0]) < 0) return {ResolveError::kBadName, 0, {}, {}, {}, nullptr, {}};
    result.drive = upper(dos_path[0]);
    dos_path.remove_prefix(2);
  }

  std::vector<std::string> names;
  bool ends_with_separator = true;
  size_t start = 0;
  while (start <= dos_path.size()) {
    size_t end = dos_path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = dos_path.size();
    const std::string_view name = dos_path.substr(start, end - start);
    ends_with_separator = name.empty();
    if (name == "..") {
      if (!names.empty()) names.pop_back();
      ends_with_separator = true;
    } else if (name == ".") {
      ends_with_separator = true;
    } else if (!name.empty()) {
      if (std::any_of(name.begin(), name.end(), bad_name_char)) {
        result.error = ResolveError::kBadName;
        return result;
      }
      names.emplace_back(name);
    }
    start = end + 1;
  }
  if (names.empty() || ends_with_separator) {
    result.error = ResolveError::kBadName;  // a folder, not a file
    return result;
  }

  const Mount& mount = mount_of(result.drive);
  if (mount.kind == Mount::Kind::kUnmapped) {
    result.error = ResolveError::kUnmappedDrive;
    return result;
  }
  if (mount.kind == Mount::Kind::kEmpty) {
    result.error = ResolveError::kNoDisk;
    return result;
  }
  if (mount.kind == Mount::Kind::kImages) {
    result.image = &mount.disks[mount.inserted].image;
    result.names = std::move(names);
    return result;
  }
  std::filesystem::path relative;
  for (const std::string& name : names) relative /= match_entry(mount.folder, relative, name);
  result.host = mount.folder / relative;
  result.folder = mount.folder;
  result.relative = std::move(relative);
  return result;
}

}  // namespace ruvo
