// Any resume file continued in the bundled game, which then plays on: the input is the file,
// with its checksum made right (so that changes reach the fields, not only the checksum). The
// seeds are real resume files: two as written (compressed), and two kept stored with only the
// records of at most 4 KB (and, in one, the memory image), small enough to be mutated whole, so
// that changes reach the field reader and its checks; the fields they lack keep a new game's
// values.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/game_location.h"
#include "app/snapshot_keeper.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "fuzz_support.h"
#include "machine/machine.h"
#include "snapshot/payload_compression.h"
#include "snapshot/resume_file.h"
#include "startup/program.h"
#include "startup/start.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = ruvo::fuzz::scratch_folder();
  std::vector<uint8_t> file(data, data + size);
  // Format 2 and later: the CRC at 40 covers what follows the 44-byte header; format 1: the
  // CRC at 32, the body after 36 bytes.
  if (file.size() >= 44 && file[8] >= 2) {
    const uint32_t crc = ruvo::crc32_of(std::span(file).subspan(44));
    for (int i = 0; i < 4; ++i) file[40 + i] = static_cast<uint8_t>(crc >> (8 * i));
  } else if (file.size() >= 36) {
    const uint32_t crc = ruvo::crc32_of(std::span(file).subspan(36));
    for (int i = 0; i < 4; ++i) file[32 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }
  ruvo::fuzz::write_file(folder / ruvo::kResumeFileName, file);

  ruvo::Options options;
  options.headless = true;
  options.resume = ruvo::ResumeChoice::kResume;
  const ruvo::GameSetupResult located = ruvo::locate_game(options, false, {FUZZ_GAME_DIR, {}, {}});
  if (!located.error.empty()) return 0;
  auto script = ruvo::parse_script("ab{left}{del}{bs}\n{esc}\nlook\ni\n");
  ruvo::HeadlessFrontEnd front_end(std::get<ruvo::Script>(std::move(script)), std::nullopt,
                                   ruvo::InstructionBudget{1, ruvo::kInstructionsPerPump});
  ruvo::SnapshotKeeper keeper(front_end, ruvo::resume_plan(options, folder, false));
  auto machine =
      std::make_unique<ruvo::Machine>(keeper, located.setup.drives, ruvo::PrinterDevice());
  static std::FILE* const nowhere = std::fopen("/dev/null", "w");
  machine->dos.set_console_output(nowhere);
  auto program = std::make_unique<ruvo::Program>(*machine);
  keeper.bind(*program);
  ruvo::start(*program, located.setup.command_tail, nullptr);
  return 0;
}
