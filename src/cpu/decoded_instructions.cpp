// The decoded instructions' table in memory taken as it is used. The table has an entry of 64
// bytes for each of the image's 65,536 addresses, 4 MB, of which a game's code uses a small
// part. On Linux the table is a row of private views of one small shared file (memfd) that
// holds undecoded entries: reading a page costs no memory of the process's own, and the first
// write to a page (an entry decoded there) copies it. Elsewhere, or when a view cannot be made,
// the table is a vector filled at once.
#include <cstddef>

#include "cpu/decoded.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#define RUVO_DECODED_VIEWS 1
#endif

namespace ruvo {
namespace {

constexpr std::size_t kEntries = std::size_t{kGameImageSize} + 1;
// The shared file of undecoded entries: as many views of it as cover the table.
constexpr std::size_t kTemplateBytes = 256 * 1024;
static_assert(kTemplateBytes % sizeof(DecodedEntry) == 0);

#ifdef RUVO_DECODED_VIEWS
// The views over `bytes` (a multiple of kTemplateBytes), or nullptr.
DecodedEntry* map_views(const void* undecoded, std::size_t bytes) {
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0 || kTemplateBytes % static_cast<std::size_t>(page) != 0) return nullptr;
  const int file = memfd_create("ruvo-decoded", MFD_CLOEXEC);
  if (file < 0) return nullptr;
  void* area = MAP_FAILED;
  bool ok = ftruncate(file, kTemplateBytes) == 0;
  if (ok) {
    void* shared = mmap(nullptr, kTemplateBytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    ok = shared != MAP_FAILED;
    if (ok) {
      DecodedEntry entry{};
      entry.operation = undecoded;
      auto* entries = static_cast<DecodedEntry*>(shared);
      for (std::size_t i = 0; i < kTemplateBytes / sizeof(DecodedEntry); ++i) entries[i] = entry;
      munmap(shared, kTemplateBytes);
    }
  }
  if (ok) {
    area = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ok = area != MAP_FAILED;
  }
  for (std::size_t at = 0; ok && at < bytes; at += kTemplateBytes)
    ok = mmap(static_cast<char*>(area) + at, kTemplateBytes, PROT_READ | PROT_WRITE,
              MAP_PRIVATE | MAP_FIXED, file, 0) != MAP_FAILED;
  close(file);
  if (ok) return static_cast<DecodedEntry*>(area);
  if (area != MAP_FAILED) munmap(area, bytes);
  return nullptr;
}
#endif

}  // namespace

DecodedInstructions::DecodedInstructions(const void* undecoded) {
#ifdef RUVO_DECODED_VIEWS
  const std::size_t bytes =
      (kEntries * sizeof(DecodedEntry) + kTemplateBytes - 1) / kTemplateBytes * kTemplateBytes;
  entries_ = map_views(undecoded, bytes);
  if (entries_) {
    viewed_bytes_ = bytes;
    return;
  }
#endif
  filled_.resize(kEntries);
  for (DecodedEntry& e : filled_) e.operation = undecoded;
  entries_ = filled_.data();
}

DecodedInstructions::~DecodedInstructions() {
#ifdef RUVO_DECODED_VIEWS
  if (viewed_bytes_ != 0) munmap(entries_, viewed_bytes_);
#endif
}

}  // namespace ruvo
