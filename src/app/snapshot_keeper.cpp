#include "app/snapshot_keeper.h"

#include <cstdio>
#include <variant>

#include "machine/machine.h"
#include "machine/printable_text.h"
#include "machine/program_exit.h"
#include "snapshot/resume_file.h"
#include "snapshot/snapshot_file.h"
#include "snapshot/snapshot_state.h"
#include "startup/program.h"

namespace ruvo {
namespace {

constexpr KeyStroke kEnter{0x0D, 0x1C};

void tell(const std::string& message) {
  report_error(message);
}

}  // namespace

ResumePlan resume_plan(const Options& options, const std::filesystem::path& save_dir) {
  ResumePlan plan;
  plan.file = save_dir / kResumeFileName;
  if (options.resume) {
    plan.start = *options.resume ? ResumePlan::Start::kContinue : ResumePlan::Start::kNewGame;
  } else {
    plan.start = options.headless ? ResumePlan::Start::kNewGame : ResumePlan::Start::kAsk;
  }
  plan.write_at_end = !options.headless || options.resume.value_or(false);
  return plan;
}

SnapshotKeeper::SnapshotKeeper(FrontEnd& inner, ResumePlan plan)
    : inner_(inner), plan_(std::move(plan)) {
  inner_.use_line_history(*this);
}

template <class Hook>
void SnapshotKeeper::pass_on(Hook&& hook) {
  try {
    hook();
  } catch (const ProgramExit&) {
    ended_by_front_end_ = true;
    throw;
  }
}

void SnapshotKeeper::attach(Machine& machine) {
  inner_.attach(machine);
}

void SnapshotKeeper::begin(Machine& machine) {
  if (begun_) return;
  begun_ = true;
  std::error_code error;
  const bool there = std::filesystem::exists(plan_.file, error);
  switch (plan_.start) {
    case ResumePlan::Start::kNewGame:
      return;
    case ResumePlan::Start::kContinue:
      resuming_ = there;
      if (!there) tell("no resume file " + plan_.file.string() + ": a new game starts");
      return;
    case ResumePlan::Start::kAsk:
      if (there) pass_on([&] { resuming_ = inner_.ask_to_continue(machine); });
      return;
  }
}

void SnapshotKeeper::next_frame(Machine& machine) {
  begin(machine);
  if (!resuming_) pass_on([&] { inner_.next_frame(machine); });
}

void SnapshotKeeper::player_awaited(Machine& machine, const PlayerWait& wait) {
  begin(machine);
  const bool line_begins = wait.what == Awaited::kLine && wait.begins;
  if (resuming_) {
    if (!line_begins) {
      if (machine.keyboard.empty()) machine.keyboard.push(kEnter);
      return;
    }
    resume(machine);
  }
  if (line_begins) {
    history_.remember(*program_);
  } else if (wait.what == Awaited::kLine) {
    history_.compress_some();  // while the player thinks
  }
  pass_on([&] { inner_.player_awaited(machine, wait); });
}

void SnapshotKeeper::resume(Machine& machine) {
  resuming_ = false;
  std::string error;
  const auto bytes = read_resume_file(plan_.file, error);
  auto decoded = bytes ? decode_snapshot_file(*bytes, *program_)
                       : std::variant<StoredSnapshot, std::string>(error);
  if (const std::string* refusal = std::get_if<std::string>(&decoded)) {
    refused_ = true;
    tell("the resume file " + plan_.file.string() + " is refused: " + *refusal +
         "; a new game starts (the file is kept, as " + refused_file().string() +
         " if this run leaves a resume file of its own)");
  } else {
    restore_snapshot(*program_, std::move(std::get<StoredSnapshot>(decoded)));
  }
  // The front end heard nothing while the start played unseen.
  if (machine.shown_picture() != told_picture_) picture_changed(machine, machine.shown_picture());
}

void SnapshotKeeper::mouse_read(Machine& machine) {
  if (!resuming_) pass_on([&] { inner_.mouse_read(machine); });
}

void SnapshotKeeper::key_taken(Machine& machine) {
  if (!resuming_) pass_on([&] { inner_.key_taken(machine); });
}

void SnapshotKeeper::pump(Machine& machine) {
  if (!resuming_) pass_on([&] { inner_.pump(machine); });
}

void SnapshotKeeper::bell() {
  if (!resuming_) inner_.bell();
}

void SnapshotKeeper::picture_changed(Machine& machine, std::optional<uint8_t> number) {
  if (resuming_) return;
  told_picture_ = number;
  pass_on([&] { inner_.picture_changed(machine, number); });
}

void SnapshotKeeper::linger(Machine& machine) {
  inner_.linger(machine);
}

void SnapshotKeeper::program_ended(Machine& machine) {
  inner_.program_ended(machine);
}

bool SnapshotKeeper::undo(Machine& machine) {
  return machine.awaited() == Awaited::kLine && history_.undo(*program_);
}

bool SnapshotKeeper::redo(Machine& machine) {
  return machine.awaited() == Awaited::kLine && history_.redo(*program_);
}

std::filesystem::path SnapshotKeeper::refused_file() const {
  std::filesystem::path file = plan_.file;
  return file += ".refused";
}

std::string SnapshotKeeper::finish() {
  if (!ended_by_front_end_ || !plan_.write_at_end || !history_.has_current()) return {};
  if (refused_) {
    // A file refused before is never replaced: this run then leaves none.
    std::error_code error;
    if (std::filesystem::exists(refused_file(), error) || error)
      return "the refused resume file is kept where it is: this run leaves no resume file";
    std::filesystem::rename(plan_.file, refused_file(), error);
    if (error) return "cannot keep the refused resume file as " + refused_file().string();
  }
  const StoredSnapshot snapshot{history_.current_state(), history_.current_lines(),
                                history_.current_partial(), history_.current_completed()};
  return write_file_atomically(plan_.file,
                               encode_snapshot_file(snapshot, game_identity(*program_)));
}

}  // namespace ruvo
