#pragma once
// The front end the machine is built on when snapshots are kept: it stands between the
// machine and the chosen front end, passing every hook on. It remembers the start of each
// line of input for undo (and is the LineHistory the chosen front end is handed), carries out
// a resume, and writes the resume file when the front end ended the run (the window closed,
// the script's or the terminal's input ended).
//
// A resume plays the game's start without showing it: frames pass at once and every wait
// before the first line of input is answered with Enter. At the first line the resume file is
// read and put in place; a file that does not fit is refused with a message, and the game
// goes on fresh from its first line, the file kept (moved aside, if the run writes its own).

#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"
#include "machine/front_end.h"
#include "machine/line_history.h"
#include "snapshot/undo_history.h"

namespace ruvo {

struct Program;

struct ResumePlan {
  enum class Start { kNewGame, kContinue, kAsk };
  std::filesystem::path file;  // the resume file
  Start start = Start::kNewGame;
  bool write_at_end = false;
};

// The window asks when there is a resume file and writes one when it is closed; a headless
// run uses the file (and leaves one at its end) only when --resume says so. The file is in
// the save folder.
ResumePlan resume_plan(const Options& options, const std::filesystem::path& save_dir);

class SnapshotKeeper final : public FrontEnd, public LineHistory {
 public:
  SnapshotKeeper(FrontEnd& inner, ResumePlan plan);
  // The run-time whose snapshots are taken; before the game starts.
  void bind(Program& program) { program_ = &program; }

  void attach(Machine& machine) override;
  void next_frame(Machine& machine) override;
  void player_awaited(Machine& machine, const PlayerWait& wait) override;
  void mouse_read(Machine& machine) override;
  void key_taken(Machine& machine) override;
  void pump(Machine& machine) override;
  void bell() override;
  void picture_changed(Machine& machine, std::optional<uint8_t> number) override;
  void linger(Machine& machine) override;
  void program_ended(Machine& machine) override;

  bool undo(Machine& machine) override;
  bool redo(Machine& machine) override;

  // After the run: the resume file written if the front end ended it. What went wrong, or
  // empty.
  std::string finish();
  const UndoHistory& history() const { return history_; }

 private:
  // The first hook decides whether the game resumes.
  void begin(Machine& machine);
  void resume(Machine& machine);
  std::filesystem::path refused_file() const;
  // Calls a hook of the chosen front end, noting that it ended the run if it throws.
  template <class Hook>
  void pass_on(Hook&& hook);

  FrontEnd& inner_;
  ResumePlan plan_;
  Program* program_ = nullptr;
  UndoHistory history_;
  bool begun_ = false;
  bool resuming_ = false;
  bool ended_by_front_end_ = false;
  bool refused_ = false;  // the resume file did not fit: it is kept aside at the end
  std::optional<uint8_t> told_picture_;
};

}  // namespace ruvo
