// The machine's ports, the vertical retrace, and the rule that decides when the player is
// being waited for.
#include "machine/machine.h"

#include "machine/front_end.h"

namespace ruvo {
namespace {

// Mouse reads in a row, with no retrace and no key poll, after which a program counts as
// waiting on the mouse alone (the line editor's round reads it up to three times a retrace).
constexpr int kMouseReadsWhileBusy = 8;

}  // namespace

Machine::Machine(FrontEnd& fe, Drives d, PrinterDevice p)
    : front_end(fe), drives(std::move(d)), printer(std::move(p)) {
  mouse.set_read_hook([this] { mouse_read(); });
  ega.set_busy_hook([this] { front_end.pump(*this); });
  front_end.attach(*this);
}

void Machine::charge_work(uint64_t units) {
  work_ += units;
  while (work_ >= kAccessesPerBusy) {
    work_ -= kAccessesPerBusy;
    front_end.pump(*this);
  }
}

void Machine::out8(uint16_t port, uint8_t value) {
  ega.out8(port, value);
}

uint8_t Machine::in8(uint16_t port) {
  if (port != kInputStatusPort) return ega.in8(port);
  switch (retrace_phase_) {
    case RetracePhase::kRetrace:
      retrace_phase_ = RetracePhase::kRetraceEnded;
      return ega.read_input_status(true);
    case RetracePhase::kRetraceEnded:
      retrace_phase_ = RetracePhase::kDisplay;
      return ega.read_input_status(false);
    case RetracePhase::kDisplay:
      break;
  }
  wait_frame();
  retrace_phase_ = RetracePhase::kRetrace;
  return ega.read_input_status(true);
}

void Machine::set_shown_picture(std::optional<uint8_t> number, uint16_t area_lines) {
  picture_area_lines_ = area_lines;
  if (number == shown_picture_) return;
  shown_picture_ = number;
  front_end.picture_changed(*this, number);
}

void Machine::wait_frame() {
  empty_polls_since_frame_ = 0;
  mouse_reads_alone_ = 0;
  front_end.next_frame(*this);
}

void Machine::key_poll_found_nothing() {
  const bool spinning = empty_polls_since_frame_ > 0;
  ++empty_polls_since_frame_;
  mouse_reads_alone_ = 0;
  tell_player_awaited(spinning);
}

// A read that counts as waiting tells the front end first, so that what it delivers then is
// what this read reports.
void Machine::mouse_read() {
  if (++mouse_reads_alone_ > kMouseReadsWhileBusy) tell_player_awaited(true);
  front_end.mouse_read(*this);
}

void Machine::tell_player_awaited(bool spinning) {
  const PlayerWait wait{wait_.what, !wait_.reported, spinning};
  wait_.reported = true;
  front_end.player_awaited(*this, wait);
}

AwaitingPlayer::Wait Machine::begin_wait(Awaited what) {
  const AwaitingPlayer::Wait before = wait_;
  if (what != wait_.what) wait_ = {what, false};
  return before;
}

// The wait in force before goes on as it was; a scope that said the same thing as it was part
// of it, and what it reported counts for it.
void Machine::end_wait(AwaitingPlayer::Wait before) {
  if (before.what != wait_.what) wait_ = before;
}

AwaitingPlayer::AwaitingPlayer(Machine& machine, Awaited what)
    : machine_(machine), before_(machine.begin_wait(what)) {}

AwaitingPlayer::~AwaitingPlayer() {
  machine_.end_wait(before_);
}

}  // namespace ruvo
