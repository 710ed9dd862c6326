// Bundles, the scratch folder and the bounded run of the whole program.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "cpu/processor.h"
#include "frontends/headless/headless_front_end.h"
#include "machine/pc_keys.h"
#include "startup/program.h"
#include "startup/start.h"

namespace ruvo::fuzz {

// Gives exactly `file_count` spans, empty ones once the input runs out, so callers may index them
// unchecked. They point into `input`, whose bytes must outlive the bundle.
Bundle split_bundle(std::span<const uint8_t> input, std::size_t file_count) {
  Bundle bundle;
  for (std::size_t i = 0; i < file_count; ++i) {
    uint32_t length = 0;
    // The bytes 00 00 01 2C give 300; with only 10 bytes after them the file takes those 10, and
    // later files and the rest are empty.
    for (int b = 0; b < 4 && !input.empty(); ++b) {
      length = length << 8 | input[0];
      input = input.subspan(1);
    }
    const std::size_t taken = std::min<std::size_t>(length, input.size());
    bundle.files.push_back(input.first(taken));
    input = input.subspan(taken);
  }
  bundle.rest = input;
  return bundle;
}

const std::filesystem::path& scratch_folder() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ruvo-fuzz-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return path;
}

void write_file(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are flushed before the
  // game opens the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

int run_game(const std::filesystem::path& folder, std::span<const uint8_t> keys) {
  Script script;
  for (const uint8_t byte : keys) {
    const std::optional<KeyStroke> key =
        byte < 0x20 ? std::optional<KeyStroke>(kKeyEnter) : key_for_char(static_cast<char>(byte));
    // A byte with no key is left out, so the script can be shorter than `keys`.
    if (!key) continue;
    ScriptItem item;
    item.kind = ScriptItem::Kind::kKey;
    item.key = *key;
    script.add(item);
  }
  HeadlessFrontEnd front_end(std::move(script), std::nullopt,
                             InstructionBudget{1, kInstructionsPerPump});
  Drives drives;
  // The command tail below names both picture files on C:, so the folder has to be that drive.
  drives.mount('C', folder);
  drives.set_current('C');
  auto machine = std::make_unique<Machine>(front_end, std::move(drives), PrinterDevice());
  // Opened once and shared by later runs, as one stream per input would use up the file
  // descriptors.
  static std::FILE* const nowhere = std::fopen("/dev/null", "w");
  machine->dos.set_console_output(nowhere);
  auto rt = std::make_unique<Program>(*machine);
  return start(*rt, " C:\\DISK1.PIX C:\\DISK2.PIX").status;
}

}  // namespace ruvo::fuzz
