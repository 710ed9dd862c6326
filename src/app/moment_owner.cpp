#include "app/moment_owner.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "machine/machine.h"
#include "snapshot/resume_file.h"
#include "snapshot/snapshot_file.h"
#include "snapshot/snapshot_state.h"
#include "startup/program.h"
#include "startup/start.h"

namespace ruvo {

bool is_moment_of_game(const std::filesystem::path& file, const GameSetup& setup) {
  std::string error;
  const std::optional<std::vector<uint8_t>> bytes = read_resume_file(file, error);
  if (!bytes) return false;
  const std::optional<uint64_t> recorded = recorded_identity(*bytes);
  if (!recorded) return false;
  // What the game writes to DOS's standard output (a message for a damaged data file) is not
  // this check's to show.
  static std::FILE* const nowhere = std::fopen("/dev/null", "w");
  if (nowhere == nullptr) return false;
  // A key for the title picture, which start-up shows while it loads; the next wait for the
  // player ends the run, and so does the first pump (start-up has then long ended).
  auto script = parse_script("{Enter}");
  HeadlessFrontEnd front_end(std::get<Script>(std::move(script)), std::nullopt,
                             InstructionBudget{1, kInstructionsPerPump});
  auto machine = std::make_unique<Machine>(front_end, setup.drives, PrinterDevice());
  machine->dos.set_console_output(nowhere);
  auto program = std::make_unique<Program>(*machine);
  start(*program, setup.command_tail, nullptr);
  return game_identity(*program) == *recorded;
}

}  // namespace ruvo
