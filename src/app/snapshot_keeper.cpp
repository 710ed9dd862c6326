/*
 * Sits between the machine and the front end and turns the start of each input line into a stored
 * moment for undo and for a later resume. The first frame or wait runs begin(), which may set
 * resuming_. While that flag is set, most hooks are swallowed, until player_awaited() reaches the
 * first line and resume() clears it. From then on, each new line goes into history_, and
 * keep_current() passes the newest entry either to the keep_ callback or to a MomentWriter. The
 * program must be bound before the first line wait, because remembering and restoring both
 * dereference program_.
 */
#include "app/snapshot_keeper.h"

#include <cstdio>
#include <new>
#include <variant>

#include "app/save_folder.h"
#include "machine/machine.h"
#include "machine/pc_keys.h"
#include "machine/printable_text.h"
#include "snapshot/resume_file.h"
#include "snapshot/snapshot_file.h"
#include "snapshot/snapshot_state.h"
#include "startup/program.h"

namespace ruvo {
namespace {

static_assert(kResumeMomentName == kResumeFileName);

void tell(const std::string& message) {
  report_error(message);
}

std::filesystem::path refused_name(std::filesystem::path file) {
  // Appends to the whole name instead of replacing the extension: "ruvo-resume-previous.snapshot"
  // becomes "ruvo-resume-previous.snapshot.refused". The parameter is a copy, so the caller's path
  // stays as it was.
  return file += ".refused";
}

// Anything is there, a dangling link included.
bool entry_there(const std::filesystem::path& file) {
  std::error_code error;
  // symlink_status does not follow the link, and the error_code form does not throw on a failed
  // lookup: such a failure counts as nothing there.
  return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

}  // namespace

ResumePlan resume_plan(const Options& options, const std::filesystem::path& save_dir,
                       bool interactive) {
  ResumePlan plan;
  plan.kept = save_dir / kResumeFileName;
  plan.previous = save_dir / kPreviousMomentFileName;
  plan.from = options.resume == ResumeChoice::kPrevious ? plan.previous : plan.kept;
  switch (options.resume) {
    case ResumeChoice::kAsk:
      plan.start = interactive ? ResumePlan::Start::kAsk : ResumePlan::Start::kNewGame;
      plan.keeps_moments = interactive;
      break;
    case ResumeChoice::kResume:
    case ResumeChoice::kPrevious:
      plan.start = ResumePlan::Start::kContinue;
      plan.keeps_moments = true;
      break;
    case ResumeChoice::kNewGame:
    case ResumeChoice::kNoResume:
      plan.start = ResumePlan::Start::kNewGame;
      // The two choices differ only here: both start fresh, but kNoResume leaves the files
      // untouched.
      plan.keeps_moments = options.resume == ResumeChoice::kNewGame;
      break;
  }
  return plan;
}

SnapshotKeeper::SnapshotKeeper(FrontEnd& inner, ResumePlan plan,
                               UndoHistory::Compression compression)
    : inner_(inner),
      plan_(std::move(plan)),
      compression_(compression),
      history_(UndoHistory::kDefaultMemoryLimit, compression) {
  inner_.use_line_history(*this);
}

void SnapshotKeeper::attach(Machine& machine) {
  inner_.attach(machine);
}

void SnapshotKeeper::begin() {
  if (begun_) return;
  begun_ = true;
  if (plan_.start == ResumePlan::Start::kNewGame) return;
  // Only the presence of the file is tested here; its content is read at the first line. With kAsk
  // a missing file passes silently, since nobody asked for it.
  resuming_ = entry_there(plan_.from);
  if (!resuming_ && plan_.start == ResumePlan::Start::kContinue)
    tell("no moment to continue in " + plan_.from.string() + ": a new game starts");
}

void SnapshotKeeper::next_frame(Machine& machine) {
  begin();
  if (!resuming_) inner_.next_frame(machine);
}

void SnapshotKeeper::player_awaited(Machine& machine, const PlayerWait& wait) {
  begin();
  const bool line_begins = wait.what == Awaited::kLine && wait.begins;
  if (resuming_) {
    if (!line_begins) {
      // One Enter at a time: a key is added only when the queue is empty, so repeated calls during
      // one wait do not pile up keys that would spill into later waits.
      if (machine.keyboard.empty()) machine.keyboard.push(kKeyEnter);
      return;
    }
    resume(machine);
  }
  try {
    if (line_begins && !out_of_memory_) {
      // This comes after resume(), so the first entry is the state play really goes on from,
      // restored or fresh. It must also precede keep_current(), which reads the history's current
      // entry.
      history_.remember(*program_);
      keep_current();
    } else if (wait.what == Awaited::kLine && !out_of_memory_) {
      // While the player thinks.
      if (compression_ == UndoHistory::Compression::kWhileWaiting) history_.compress_some();
      if (writer_) writer_->nudge();
      polled_since_kept_ = true;
    }
  } catch (const std::bad_alloc&) {
    // Play goes on without the history, which is no longer used (it may be cut short); the
    // moment written last is kept.
    out_of_memory_ = true;
    tell("not enough memory for undo: undo and the resume moment are off for this run");
  }
  inner_.player_awaited(machine, wait);
}

// The front end hears of the moment only once it is in place: resuming_ holds the hooks back
// until then.
void SnapshotKeeper::resume(Machine& machine) {
  std::string error;
  const auto bytes = read_resume_file(plan_.from, error);
  // A read failure is put into the same variant as a decoding failure, so both take the refusal
  // path below.
  auto decoded = bytes ? decode_snapshot_file(*bytes, *program_)
                       : std::variant<StoredSnapshot, std::string>(error);
  if (const std::string* refusal = std::get_if<std::string>(&decoded)) {
    refused_ = true;
    tell("the resume file " + plan_.from.string() + " is refused: " + *refusal +
         "; a new game starts (the file is kept, as " + refused_name(plan_.from).string() +
         " if this run keeps moments of its own)");
    inner_.ask_to_continue(machine, *refusal);
  } else if (plan_.start == ResumePlan::Start::kAsk) {
    // The kept moment is put in place before the question is asked, so the fresh state has to be
    // saved first: a "no" restores it.
    StoredSnapshot fresh = take_snapshot(*program_);
    restore_snapshot(*program_, std::move(std::get<StoredSnapshot>(decoded)));
    continued_ = inner_.ask_to_continue(machine, {});
    if (!continued_) restore_snapshot(*program_, std::move(fresh));
  } else {
    restore_snapshot(*program_, std::move(std::get<StoredSnapshot>(decoded)));
    continued_ = true;
  }
  // Cleared before the calls below, because picture_changed() returns early while it is set.
  resuming_ = false;
  if (continued_) inner_.resumed(machine);
  // The front end heard nothing while the start played unseen.
  if (machine.shown_picture() != told_picture_) picture_changed(machine, machine.shown_picture());
}

void SnapshotKeeper::keep_current() {
  if (!plan_.keeps_moments || !history_.has_current()) return;
  // The callback takes precedence, and with it no writer is ever created, so prepare_first_write()
  // does not run either.
  if (keep_) {
    return keep_({history_.current_state(), history_.current_lines(), history_.current_partial(),
                  history_.current_completed()});
  }
  if (!writer_) {
    writer_ = std::make_unique<MomentWriter>(plan_.kept, snapshot_writing(*program_),
                                             [this] { return prepare_first_write(); });
  }
  // A front end that lets the game poll for keys while a line is typed (the window) nudges
  // the writer then; one that reads whole lines itself (the terminal, a pipe) tells it at once.
  writer_->hand(history_, !polled_since_kept_);
  polled_since_kept_ = false;
}

std::string SnapshotKeeper::prepare_first_write() const {
  std::error_code error;
  if (refused_) {
    // A file refused before is never replaced: this run then keeps no moment.
    const std::filesystem::path aside = refused_name(plan_.from);
    if (entry_there(aside))
      return "the refused moment " + aside.string() + " is kept where it is: this run keeps none";
    std::filesystem::rename(plan_.from, aside, error);
    if (error) return "cannot keep the refused moment as " + aside.string();
  }
  // A run that continued from the kept file simply overwrites its own moment. One that continued
  // from the previous file still replaces a foreign moment in the kept file, so that one is copied
  // to the previous file first, and the two moments in effect change places.
  const bool replaces = !(continued_ && plan_.from == plan_.kept);
  if (!replaces || !entry_there(plan_.kept)) return {};
  std::string problem;
  const auto bytes = read_resume_file(plan_.kept, problem);
  if (!bytes) return problem + ": the moment there is kept, and this run keeps none";
  // Copied, not renamed, so the kept file stays in place until the first write replaces it.
  problem = write_file_atomically(plan_.previous, *bytes);
  if (!problem.empty()) return problem + ": the moment there is kept, and this run keeps none";
  return {};
}

void SnapshotKeeper::mouse_read(Machine& machine) {
  if (!resuming_) inner_.mouse_read(machine);
}

void SnapshotKeeper::key_taken(Machine& machine) {
  if (!resuming_) inner_.key_taken(machine);
}

void SnapshotKeeper::pump(Machine& machine) {
  if (!resuming_) inner_.pump(machine);
}

void SnapshotKeeper::bell() {
  if (!resuming_) inner_.bell();
}

void SnapshotKeeper::picture_changed(Machine& machine, std::optional<uint8_t> number) {
  if (resuming_) return;
  // Recorded only when the front end is really told, so resume() can detect a picture set during
  // the unseen start.
  told_picture_ = number;
  inner_.picture_changed(machine, number);
}

bool SnapshotKeeper::file_replaced(Machine& machine, const std::filesystem::path& file) {
  // Unlike the hooks above, this one and the three after it are passed on even while resuming_ is
  // set.
  return inner_.file_replaced(machine, file);
}

void SnapshotKeeper::data_file_problem(Machine& machine, const std::string& problem) {
  inner_.data_file_problem(machine, problem);
}

void SnapshotKeeper::linger(Machine& machine) {
  inner_.linger(machine);
}

void SnapshotKeeper::program_ended(Machine& machine) {
  inner_.program_ended(machine);
}

bool SnapshotKeeper::undo(Machine& machine) {
  // The history is tried last, so a call outside a line wait leaves it unmoved.
  if (out_of_memory_ || machine.awaited() != Awaited::kLine || !history_.undo(*program_))
    return false;
  // The stored moment follows the undo: leaving right after it resumes at the earlier line, not
  // the undone one.
  keep_current();
  return true;
}

bool SnapshotKeeper::redo(Machine& machine) {
  if (out_of_memory_ || machine.awaited() != Awaited::kLine || !history_.redo(*program_))
    return false;
  keep_current();
  return true;
}

std::string SnapshotKeeper::finish() {
  // Without a writer nothing was handed over for the disk, so there is nothing to wait for and no
  // error.
  return writer_ ? writer_->flush() : std::string();
}

}  // namespace ruvo
