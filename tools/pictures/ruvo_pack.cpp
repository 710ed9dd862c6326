// ruvo-pack MANIFEST -o OUTDIR [--records DIR]: picture records into DISK1.PIX, DISK2.PIX and
// the index RUVO4.
#include <cstdio>
#include <string>
#include <string_view>

#include "file_bytes.h"
#include "picture_pack.h"

namespace {

// Printed through data() with fputs, which works because the view covers a whole string literal
// and so ends in a zero byte.
constexpr std::string_view kUsage = "usage: ruvo-pack MANIFEST -o OUTDIR [--records DIR]\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "ruvo-pack: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ruvo::tools;
  namespace fs = std::filesystem;
  std::string manifest, out_dir, records_dir;
  // An option without its value, an unknown option or a second manifest falls through to the usage
  // text. A repeated option replaces the earlier value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      out_dir = argv[++i];
    } else if (arg == "--records" && i + 1 < argc) {
      records_dir = argv[++i];
    } else if (!arg.starts_with("-") && manifest.empty()) {
      manifest = arg;
    } else {
      std::fputs(kUsage.data(), stderr);
      return 1;
    }
  }
  if (manifest.empty() || out_dir.empty()) {
    std::fputs(kUsage.data(), stderr);
    return 1;
  }
  const auto text = read_file_bytes(manifest);
  if (!text) return fail("cannot read " + manifest);
  // For art/list.txt this gives "art". A bare file name gives an empty path, so relative records
  // are then looked up from the current directory.
  if (records_dir.empty()) records_dir = fs::path(manifest).parent_path().string();
  std::string error;
  auto entries =
      parse_manifest(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                     records_dir, error);
  if (!entries) return fail(manifest + ": " + error);
  // Parsing left the records empty, so they must be loaded before packing. An empty file is
  // refused: its picture would get the same offset as the next one in that file.
  for (PackEntry& e : *entries) {
    auto record = read_file_bytes(e.record_file);
    if (!record || record->empty()) return fail("cannot read " + e.record_file.string());
    e.record = std::move(*record);
  }
  const auto packed = pack_pictures(*entries, error);
  if (!packed) return fail(error);
  const fs::path out(out_dir);
  std::error_code ec;
  // The overload with `ec` does not throw, and the code is not looked at; the writes below decide
  // whether the run fails.
  fs::create_directories(out, ec);
  if (!write_file_bytes(out / "DISK1.PIX", packed->file1) ||
      !write_file_bytes(out / "DISK2.PIX", packed->file2) ||
      !write_file_bytes(out / "RUVO4", packed->index)) {
    return fail("cannot write into " + out_dir);
  }
  return 0;
}
