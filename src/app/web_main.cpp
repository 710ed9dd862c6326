// ruvo in the browser: the bundled game, or one the player opens on the page, played on the
// web front end, with each game's saved files in the browser's storage.
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/game_location.h"
#include "app/screen_glyphs.h"
#include "app/snapshot_keeper.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/web/web_front_end.h"
#include "frontends/web/web_page.h"
#include "snapshot/resume_file.h"
#include "snapshot/snapshot_file.h"
#include "snapshot/snapshot_state.h"
#include "startup/data_files.h"
#include "startup/program.h"
#include "startup/start.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBundledGame = "/game/demo";  // preloaded with the page
constexpr const char* kSaves = "/saves";            // the browser's storage
constexpr int kFramesBetweenLooks = 30;

// A data file far larger than start-up ever reads from it is not a game's file (random data,
// another file chosen by mistake). The original reads the start and ignores the rest; left
// to the implementer, the page refuses only files more than a segment beyond that, so that a
// game whose files carry some slack still plays. What is wrong, or empty.
std::string oversized_data_file(const fs::path& folder) {
  constexpr std::size_t kSlack = 65536;
  constexpr std::pair<const char*, std::size_t> kMostRead[] = {
      {"RUVO0", ruvo::kCodedDictionaryMax},
      {"RUVO1", ruvo::kGameProgramMax},
      {"RUVO2", ruvo::kMessageTableMax},
      {"RUVO3", ruvo::kMessageStreamFirstRead + ruvo::kMessageStreamSecondRead},
      {"RUVO4", ruvo::kPictureIndexMax},
  };
  for (const auto& [name, most] : kMostRead) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(folder / name, error);
    if (error || size <= most + kSlack) continue;
    return std::string("The game cannot start: its file ") + name + " has " + std::to_string(size) +
           " bytes, far more than a game's " + name + " (at most " + std::to_string(most) +
           "). It is not this game's file.";
  }
  return {};
}

// Plays the game in `folder` until it ends or the player opens another; its saved games and
// printer transcript in a folder of the storage named like the game's folder. False when
// the game cannot go on: then the player must open another.
bool play(const fs::path& folder) {
  ruvo::Options options;
  options.positional = {folder.string()};
  const ruvo::GameSetupResult located = ruvo::locate_game(options, true, {folder, kSaves, {}});
  if (!located.error.empty()) {
    ruvo::page_show_message(located.error);
    return false;
  }
  const ruvo::GameSetup& setup = located.setup;
  ruvo::page_set_game(setup.name, setup.save_dir.string());
  if (const std::string oversized = oversized_data_file(folder); !oversized.empty()) {
    ruvo::page_show_message(oversized);
    return false;
  }

  const std::unique_ptr<ruvo::FrontEnd> front_end =
      ruvo::make_web_front_end(ruvo::ScreenTextReader(ruvo::screen_glyphs()));
  // Undo, and the moment kept at every line in the browser's storage: the newest moment any
  // tab kept for this game is offered, as the window offers its resume file.
  ruvo::ResumePlan plan;
  plan.kept = plan.from = setup.save_dir / ruvo::kResumeFileName;
  plan.start = ruvo::ResumePlan::Start::kAsk;
  plan.keeps_moments = true;
  ruvo::page_offer_moment(setup.save_dir.string(), plan.from.string());
  ruvo::SnapshotKeeper keeper(*front_end, plan);
  auto machine = std::make_unique<ruvo::Machine>(keeper, setup.drives,
                                                 ruvo::PrinterDevice(setup.printer_file));
  if (ruvo::page_wants_fixed_clock()) machine->dos.set_fixed_time(ruvo::kHeadlessTime);
  auto program = std::make_unique<ruvo::Program>(*machine);
  keeper.bind(*program);
  std::optional<ruvo::SnapshotWriting> writing;
  keeper.keep_moments_with([&](ruvo::StoredSnapshot moment) {
    if (!writing) writing = ruvo::snapshot_writing(*program);
    ruvo::page_keep_moment(
        ruvo::encode_snapshot_file(moment, *writing, ruvo::Compression::kStored));
  });
  const ruvo::ProgramExit exit = ruvo::start(*program, setup.command_tail);
  ruvo::page_store_transcript();
  if (!exit.message.empty())
    ruvo::page_show_message(exit.for_player.empty() ? exit.message : exit.for_player);
  if (ruvo::page_game_opened()) return true;
  if (exit.status != ruvo::kExitQuit) return false;
  front_end->linger(*machine);
  return true;
}

}  // namespace

int main() {
  // An exception that escapes a game (the browser gives no more memory) stops the page with a
  // line that says so, as an abort does, instead of leaving it standing still.
  try {
    ruvo::page_load_storage();
    // The game the page's address names plays instead of the bundled one; when it cannot be
    // opened, none plays until the player opens one (the page says why).
    bool playable = ruvo::page_open_linked_game();
    fs::path game = kBundledGame;
    for (;;) {
      if (const std::string opened = ruvo::page_take_opened_game(); !opened.empty()) game = opened;
      if (playable && play(game)) continue;
      while (!ruvo::page_game_opened()) ruvo::page_wait(kFramesBetweenLooks);
      playable = true;
    }
  } catch (const std::exception& error) {
    ruvo::page_show_message(std::string("ruvo stopped: ") + error.what());
  }
  return ruvo::kExitFatal;
}
