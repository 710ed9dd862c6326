#pragma once
// The front end the machine is built on when snapshots are kept: it stands between the
// machine and the chosen front end, passing every hook on. It remembers the start of each
// line of input for undo (and is the LineHistory the chosen front end is handed), carries out
// a resume, and keeps the run's moment in the resume file whenever the game asks for a line.
//
// A resume plays the game's start without showing it: frames pass at once and every wait
// before the first line of input is answered with Enter. At the first line the kept moment is
// read and put in place (asking the player first, when the plan says so); a file that does
// not fit is refused with a message the player sees, and the game goes on fresh from its
// first line, the file kept (moved aside, if the run keeps moments of its own).
//
// No run replaces a moment it did not come from: a run keeps its moments only when it
// continued one, or replaced it on purpose (a new game chosen), or none was there and a person
// plays. A moment replaced by a new game is kept as the previous moment, one level deep.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/moment_writer.h"
#include "app/options.h"
#include "machine/front_end.h"
#include "machine/line_history.h"
#include "snapshot/undo_history.h"

namespace ruvo {

struct Program;

// The moment a new game replaced, beside the resume file.
inline constexpr const char* kPreviousMomentFileName = "ruvo-resume-previous.snapshot";

struct ResumePlan {
  enum class Start { kNewGame, kContinue, kAsk };
  std::filesystem::path kept;      // the resume file: where the run's moments go
  std::filesystem::path previous;  // the moment the last new game replaced
  std::filesystem::path from;      // the moment to continue (kContinue, kAsk)
  Start start = Start::kNewGame;
  bool keeps_moments = false;  // the run writes its moments to `kept`
};

// --resume, --resume=previous, --new-game and --no-resume, or none: an interactive run (the
// window, the terminal on a tty) then asks when a moment is kept and keeps its own; any other
// starts a new game and keeps nothing. The files are in the save folder.
ResumePlan resume_plan(const Options& options, const std::filesystem::path& save_dir,
                       bool interactive);

class SnapshotKeeper final : public FrontEnd, public LineHistory {
 public:
  // kWhenFull for a front end whose waits take no time (a script, a pipe): compressing while
  // the player thinks would hold up the game there.
  SnapshotKeeper(FrontEnd& inner, ResumePlan plan,
                 UndoHistory::Compression compression = UndoHistory::Compression::kWhileWaiting);
  // The run-time whose snapshots are taken; before the game starts.
  void bind(Program& program) { program_ = &program; }
  // The run's moments go to `keep` instead of the resume file (the page keeps them in the
  // browser's storage, which follows the same rule); before the game starts.
  void keep_moments_with(std::function<void(StoredSnapshot)> keep) { keep_ = std::move(keep); }

  void attach(Machine& machine) override;
  void next_frame(Machine& machine) override;
  void player_awaited(Machine& machine, const PlayerWait& wait) override;
  void mouse_read(Machine& machine) override;
  void key_taken(Machine& machine) override;
  void pump(Machine& machine) override;
  void bell() override;
  void picture_changed(Machine& machine, std::optional<uint8_t> number) override;
  bool file_replaced(Machine& machine, const std::filesystem::path& file) override;
  void data_file_problem(Machine& machine, const std::string& problem) override;
  void linger(Machine& machine) override;
  void program_ended(Machine& machine) override;

  bool undo(Machine& machine) override;
  bool redo(Machine& machine) override;

  // After the run: waits until the last moment is on the disk. What went wrong, or empty.
  std::string finish();
  const UndoHistory& history() const { return history_; }

 private:
  // The first hook decides whether the game's start plays unseen.
  void begin();
  void resume(Machine& machine);
  // Hands the current moment to the writer, when the run keeps its moments.
  void keep_current();
  // Before the first write: the refused file moved aside, a replaced moment kept as the
  // previous one. An error holds every write back.
  std::string prepare_first_write() const;

  FrontEnd& inner_;
  ResumePlan plan_;
  Program* program_ = nullptr;
  UndoHistory::Compression compression_;
  UndoHistory history_;
  std::function<void(StoredSnapshot)> keep_;  // where the moments go instead of the writer
  bool begun_ = false;
  bool resuming_ = false;
  bool continued_ = false;          // the run goes on from plan_.from
  bool refused_ = false;            // plan_.from did not fit: it is kept aside at the first write
  bool out_of_memory_ = false;      // undo and the moments are off for the rest of the run
  bool polled_since_kept_ = false;  // the game polled for keys of a line since the last moment
  std::optional<uint8_t> told_picture_;
  // Last: its thread, which reads the members above before its first write, ends first.
  std::unique_ptr<MomentWriter> writer_;
};

}  // namespace ruvo
