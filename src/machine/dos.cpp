// DOS: files on mounted drives through unbuffered host descriptors (so a failing write is
// seen at once), opened beneath the drive's folder and never waiting (a FIFO or a device is
// no file), the printer as handle 4, console input from the BIOS keyboard buffer, the
// time of day, and the critical-error handler called where DOS calls it: an access to a
// drive with no disk, and a failing printer write.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "machine/beneath.h"
#include "machine/front_end.h"
#include "machine/machine.h"
#include "machine/printable_text.h"

namespace ruvo {
namespace {

constexpr uint16_t kFirstFileHandle = 5;
constexpr uint16_t kStandardOutput = 1, kStandardError = 2;

bool write_counted(int fd, std::span<const uint8_t> data, size_t& written) {
  written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return written > 0;  // an error after some bytes reports the short count
    if (n == 0) return true;
    written += static_cast<size_t>(n);
  }
  return true;
}

// A regular file (after any links beneath the drive's folder).
bool is_regular(const ResolvedPath& path) {
  const FileDescriptor fd = open_beneath(path.folder, path.relative, O_PATH);
  struct stat info {};
  return fd && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

Dos::~Dos() {
  for (uint16_t handle = 0; handle < kDosHandles; ++handle) close(handle);
}

// The program's memory is the host's: any size the memory plan asks for is granted.
bool Dos::resize_memory(uint32_t) {
  return true;
}

std::optional<ResolvedPath> Dos::host_path(std::string_view dos_path) {
  for (;;) {
    ResolvedPath resolved = machine_.drives.resolve(dos_path);
    if (resolved.error == ResolveError::kNone && resolved.image) return std::nullopt;
    if (resolved.error == ResolveError::kNone) return resolved;
    if (resolved.error != ResolveError::kNoDisk) return std::nullopt;
    // Without a handler (before start-up installs one) the operation simply fails.
    if (!critical_error_handler_) return std::nullopt;
    const CriticalError error{0, kCriticalErrorNotReady, resolved.drive};
    if (critical_error_handler_(error) != CriticalAnswer::kRetry) return std::nullopt;
  }
}

std::optional<uint16_t> Dos::free_handle() const {
  uint16_t handle = kFirstFileHandle;
  while (handle < kDosHandles && files_[handle].fd >= 0) ++handle;
  if (handle == kDosHandles) return std::nullopt;  // too many open files
  return handle;
}

std::optional<uint16_t> Dos::open_host(std::string_view dos_path, bool create) {
  const std::optional<uint16_t> handle = free_handle();
  if (!handle) return std::nullopt;
  if (machine_.drives.resolve(dos_path).image) {  // images are read-only: nothing is created
    const int fd = create ? -1 : open_image_file(dos_path);
    if (fd < 0) return std::nullopt;
    files_[*handle] = {fd, false, std::nullopt, {}};
    return handle;
  }
  const std::optional<ResolvedPath> host = host_path(dos_path);
  if (!host) return std::nullopt;
  // O_NONBLOCK: opening a FIFO must not wait for its other end (regular files ignore it).
  const int flags = (create ? (O_RDWR | O_CREAT | O_TRUNC) : O_RDONLY) | O_NONBLOCK | O_NOCTTY;
  FileDescriptor fd = open_beneath(host->folder, host->relative, flags, 0644);
  if (!fd) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return std::nullopt;
  if (!S_ISREG(info.st_mode)) {  // no file, as far as DOS can tell
    errno = ENOENT;
    return std::nullopt;
  }
  files_[*handle] = {fd.release(), create, std::nullopt, {}};
  return handle;
}

std::optional<uint16_t> Dos::open(std::string_view dos_path) {
  errno = ENOENT;  // what a failure without a host call (no free handle, no drive) stands for
  const std::optional<uint16_t> handle = open_host(dos_path, false);
  note_host_error(handle.has_value());
  if (handle) {
    missing_files_.clear();
    return handle;
  }
  // A few names are enough to tell the player; a program that keeps looking adds no more.
  constexpr std::size_t kMissingFilesKept = 8;
  const ResolvedPath resolved = machine_.drives.resolve(dos_path);
  std::string missing = !resolved.host.empty() ? resolved.host.string()
                        : resolved.image       ? std::string(dos_path) + " on the disk image"
                                         : std::string(dos_path) + " (no folder for its drive)";
  if (missing_files_.size() < kMissingFilesKept &&
      std::find(missing_files_.begin(), missing_files_.end(), missing) == missing_files_.end())
    missing_files_.push_back(std::move(missing));
  return std::nullopt;
}

std::optional<uint16_t> Dos::create(std::string_view dos_path) {
  return open_host(dos_path, true);
}

std::optional<uint16_t> Dos::create_replacement(std::string_view dos_path) {
  errno = ENOENT;
  const std::optional<uint16_t> handle = open_replacement(dos_path);
  note_host_error(handle.has_value());
  return handle;
}

std::optional<uint16_t> Dos::open_replacement(std::string_view dos_path) {
  const std::optional<uint16_t> handle = free_handle();
  if (!handle) return std::nullopt;
  const std::optional<ResolvedPath> host = host_path(dos_path);
  if (!host) return std::nullopt;
  const EntryBeneath entry = entry_beneath(host->folder, host->relative);
  if (!entry.folder) return std::nullopt;
  std::optional<AtomicFile> replacement = AtomicFile::create(entry.folder.get(), entry.name);
  if (!replacement) return std::nullopt;
  files_[*handle] = {replacement->fd(), true, std::move(replacement), host->host};
  return handle;
}

bool Dos::close_replacement(uint16_t handle, bool keep) {
  OpenFile* f = file(handle);
  if (!f || !f->replacement) return false;
  const bool replaced =
      keep && f->replacement->commit() && machine_.front_end.file_replaced(machine_, f->replaced);
  *f = {};  // an uncommitted replacement removes its temporary file
  return replaced;
}

Dos::OpenFile* Dos::file(uint16_t handle) {
  if (handle < kFirstFileHandle || handle >= kDosHandles || files_[handle].fd < 0) return nullptr;
  return &files_[handle];
}

std::optional<uint16_t> Dos::read(uint16_t handle, std::span<uint8_t> buffer) {
  OpenFile* f = file(handle);
  if (!f) return std::nullopt;
  const size_t count = std::min<size_t>(buffer.size(), 0xFFFF);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(f->fd, buffer.data() + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    note_host_error(n >= 0);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<uint16_t>(done);
}

std::optional<uint16_t> Dos::write(uint16_t handle, std::span<const uint8_t> data) {
  data = data.first(std::min<size_t>(data.size(), 0xFFFF));
  if (handle == kPrinterHandle) return write_printer(data);
  if (handle == kStandardOutput || handle == kStandardError) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    // As before the filter: the count the console took, nothing when it failed.
    return static_cast<uint16_t>(write_console(bytes) ? data.size() : 0);
  }
  OpenFile* f = file(handle);
  if (!f || !f->writable) return std::nullopt;
  if (data.empty()) {  // as in DOS, a write of nothing cuts the file at the current position
    const off_t here = ::lseek(f->fd, 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(f->fd, here) != 0) return std::nullopt;
    return 0;
  }
  size_t written = 0;
  if (!write_counted(f->fd, data, written)) return std::nullopt;
  return static_cast<uint16_t>(written);
}

// The printer is a character device: a failing write calls the critical-error handler with
// bit 7 set; retry repeats the write, ignore (or no handler) loses the bytes.
std::optional<uint16_t> Dos::write_printer(std::span<const uint8_t> data) {
  for (;;) {
    if (machine_.printer.write(data)) return static_cast<uint16_t>(data.size());
    if (!critical_error_handler_) return std::nullopt;
    const uint8_t code =
        machine_.printer.present() ? kCriticalErrorWriteFault : kCriticalErrorNotReady;
    const CriticalError error{kCriticalErrorCharacterDevice, code, 0};
    if (critical_error_handler_(error) != CriticalAnswer::kRetry) return std::nullopt;
  }
}

bool Dos::seek(uint16_t handle, uint32_t offset) {
  OpenFile* f = file(handle);
  return f && ::lseek(f->fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

void Dos::close(uint16_t handle) {
  if (OpenFile* f = file(handle)) {
    if (!f->replacement) ::close(f->fd);
    *f = {};  // a replacement closed without close_replacement is discarded
  }
}

// Renames and removals act on the entry itself: a link is renamed or removed, never followed.
bool Dos::rename(std::string_view from, std::string_view to) {
  const std::optional<ResolvedPath> source = host_path(from);
  if (!source) return false;
  const std::optional<ResolvedPath> target = host_path(to);
  if (!target) return false;
  if (source->drive != target->drive || !is_regular(*source)) return false;
  const EntryBeneath old_entry = entry_beneath(source->folder, source->relative);
  const EntryBeneath new_entry = entry_beneath(target->folder, target->relative);
  return old_entry.folder && new_entry.folder &&
         ::renameat(old_entry.folder.get(), old_entry.name.c_str(), new_entry.folder.get(),
                    new_entry.name.c_str()) == 0;
}

bool Dos::remove(std::string_view dos_path) {
  const std::optional<ResolvedPath> host = host_path(dos_path);
  if (!host || !is_regular(*host)) return false;
  const EntryBeneath entry = entry_beneath(host->folder, host->relative);
  return entry.folder && ::unlinkat(entry.folder.get(), entry.name.c_str(), 0) == 0;
}

// A missing file (or folder) is what DOS would say too; any other host reason is kept.
void Dos::note_host_error(bool succeeded) {
  const bool dos_reason = errno == ENOENT || errno == ENOTDIR;
  host_error_ = succeeded || dos_reason ? std::string() : std::strerror(errno);
}

void Dos::print_text(std::string_view dollar_text) {
  const size_t end = dollar_text.find('$');
  const std::string_view text = dollar_text.substr(0, end);
  write_console(text);
}

// The console is the player's terminal (or a pipe to one): the game's bytes reach it printable,
// its line ends kept.
bool Dos::write_console(std::string_view bytes) {
  const std::string text = printable_text(bytes, console_charset_, "\r\n");
  const bool written = std::fwrite(text.data(), 1, text.size(), console_output_) == text.size();
  return std::fflush(console_output_) == 0 && written;
}

DosTime Dos::time_of_day() {
  if (fixed_time_) return *fixed_time_;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto since_second =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return {static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
          static_cast<uint8_t>(local.tm_sec), static_cast<uint8_t>(since_second / 10)};
}

// One byte from the keyboard buffer: an extended key gives 0 now and its scan code next.
std::optional<uint8_t> Dos::take_key_byte() {
  if (pending_scan_) {
    const uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return scan;
  }
  const std::optional<KeyStroke> key = machine_.keyboard.take();
  if (!key) return std::nullopt;
  machine_.front_end.key_taken(machine_);
  // The key that answers a prompt after an open failed on a stack of disk images is the
  // player changing the disk.
  if (machine_.awaited() == Awaited::kKey) machine_.drives.change_failed_disks();
  if (key->ascii == 0) pending_scan_ = key->scan;
  return key->ascii;
}

std::optional<uint8_t> Dos::direct_console_input() {
  if (!pending_scan_ && machine_.keyboard.empty()) {
    machine_.key_poll_found_nothing();
    if (machine_.keyboard.empty()) return std::nullopt;
  }
  return take_key_byte();
}

// A program waiting for the player without asking DOS for a key (it looks at the BIOS) says
// so here; with no key waiting, this is a key poll that found nothing.
void Dos::idle() {
  if (!pending_scan_ && machine_.keyboard.empty()) machine_.key_poll_found_nothing();
}

std::optional<uint8_t> Dos::flush_then_direct_input() {
  machine_.keyboard.clear();
  pending_scan_.reset();
  return direct_console_input();
}

void Dos::bell() {
  machine_.front_end.bell();
}

uint8_t Dos::input_without_echo() {
  for (;;) {
    if (const std::optional<uint8_t> byte = direct_console_input()) return *byte;
    machine_.wait_frame();
  }
}

void Dos::set_ctrl_break_handler(std::function<void()> handler) {
  ctrl_break_handler_ = std::move(handler);
}

void Dos::set_critical_error_handler(CriticalErrorHandler handler) {
  critical_error_handler_ = std::move(handler);
}

}  // namespace ruvo
