// Replacement of a file in one rename, with the flushes that make it survive a crash.
#include "machine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <system_error>

namespace ruvo {
namespace {

// Bounds the search for a free name. 36 characters in 6 places give over two billion names, so a
// second try is already rare.
constexpr int kNameAttempts = 100;
constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
// Used both to make names and to recognise them: remove_leftovers finds only names with a suffix
// of this length and these characters.
constexpr std::size_t kSuffixLength = 6;

std::string temporary_prefix(const std::string& name) {
  return "." + name + ".ruvo-";
}

std::string random_suffix() {
  // One generator serves the whole process. The process id in the seed keeps two programs started
  // together from drawing the same names; what makes a name unique is O_EXCL in create.
  static std::minstd_rand generator(static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ (::getpid() << 16)));
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i)
    suffix += kCharacters[generator() % (sizeof kCharacters - 1)];
  return suffix;
}

// A regular file, a link, or nothing is there: the entry may be replaced.
bool replaceable(int folder, const std::string& name) {
  struct stat info {};
  // Looks at the entry itself, so a link to a folder counts as a link. A missing target is fine:
  // the rename then creates it.
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return true;
  // commit hands this errno to its caller.
  errno = S_ISDIR(info.st_mode) ? EISDIR : EEXIST;
  return false;
}

}  // namespace

AtomicFile::AtomicFile(FileDescriptor folder, FileDescriptor file, std::string name,
                       std::string temporary)
    : folder_(std::move(folder)),
      file_(std::move(file)),
      name_(std::move(name)),
      temporary_(std::move(temporary)) {}

// The source's temporary_ must end up empty, or its destructor could unlink the file that now
// belongs to this object.
AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      name_(std::move(other.name_)),
      temporary_(std::exchange(other.temporary_, {})) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
  if (this != &other) {
    // Must come before the members are replaced: the unlink needs the old folder and the old name.
    discard();
    folder_ = std::move(other.folder_);
    file_ = std::move(other.file_);
    name_ = std::move(other.name_);
    temporary_ = std::exchange(other.temporary_, {});
  }
  return *this;
}

AtomicFile::~AtomicFile() {
  discard();
}

std::optional<AtomicFile> AtomicFile::create(int folder, std::string name) {
  // The copy lets the caller close its descriptor at once, as the overload taking a path does on
  // return.
  FileDescriptor own_folder(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!own_folder) return std::nullopt;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string temporary = temporary_prefix(name) + random_suffix();
    FileDescriptor file(::openat(own_folder.get(), temporary.c_str(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file) {
      return AtomicFile(std::move(own_folder), std::move(file), std::move(name),
                        std::move(temporary));
    }
    // Only a name already taken is worth another try; other errors would come back for every name.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<AtomicFile> AtomicFile::create(const std::filesystem::path& target) {
  const std::filesystem::path parent = target.parent_path().empty() ? "." : target.parent_path();
  const FileDescriptor folder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return std::nullopt;
  return create(folder.get(), target.filename().string());
}

void AtomicFile::remove_leftovers(const std::filesystem::path& target) {
  const std::filesystem::path parent = target.parent_path().empty() ? "." : target.parent_path();
  const std::string prefix = temporary_prefix(target.filename().string());
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    const std::string name = entry.path().filename().string();
    // For "resume.dat" the prefix has 17 characters, so only names of 23 match. The match is by
    // name alone: call this before a new write of the same target begins, whose file would match
    // too.
    const bool marked = name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix) &&
                        name.find_first_not_of(kCharacters, prefix.size()) == std::string::npos;
    if (marked && entry.symlink_status(error).type() == std::filesystem::file_type::regular)
      std::filesystem::remove(entry.path(), error);
  }
}

bool AtomicFile::write(std::span<const uint8_t> bytes) {
  return write_all(file_.get(), bytes);
}

bool AtomicFile::commit() {
  if (temporary_.empty()) {
    errno = EBADF;
    return false;
  }
  // The order matters: the contents reach the disk before the name points to them, and an error
  // reported only at closing still stops the rename. The descriptor from fd() is finished after
  // this.
  const bool done =
      ::fsync(file_.get()) == 0 && file_.close() && replaceable(folder_.get(), name_) &&
      ::renameat(folder_.get(), temporary_.c_str(), folder_.get(), name_.c_str()) == 0;
  if (!done) {
    // The unlink in discard may overwrite errno, which must name the first failure.
    const int error = errno;
    discard();
    errno = error;
    return false;
  }
  // The temporary name is gone now; clearing it leaves the destructor nothing to unlink.
  temporary_.clear();
  // The rename is on the disk once the folder is. Some file systems cannot flush a folder;
  // the new file is in place all the same.
  ::fsync(folder_.get());
  return true;
}

// May be called repeatedly: an empty temporary_ skips the unlink.
void AtomicFile::discard() {
  file_.reset();
  if (!temporary_.empty() && folder_) ::unlinkat(folder_.get(), temporary_.c_str(), 0);
  temporary_.clear();
}

}  // namespace ruvo
