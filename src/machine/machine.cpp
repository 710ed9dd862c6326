// The machine's ports and the vertical retrace.
#include "machine/machine.h"

#include "machine/front_end.h"

namespace ruvo {

Machine::Machine(FrontEnd& fe, Drives d, PrinterDevice p)
    : front_end(fe), drives(std::move(d)), printer(std::move(p)) {
  mouse.set_read_hook([this] { front_end.mouse_read(*this); });
  front_end.attach(*this);
}

void Machine::out8(uint16_t port, uint8_t value) {
  ega.out8(port, value);
}

AwaitingPlayer::AwaitingPlayer(Machine& machine, Awaited what)
    : machine_(machine), before_(machine.awaited()) {
  machine_.set_awaited(what);
}

AwaitingPlayer::~AwaitingPlayer() {
  machine_.set_awaited(before_);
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
  front_end.next_frame(*this);
  retrace_phase_ = RetracePhase::kRetrace;
  return ega.read_input_status(true);
}

}  // namespace ruvo
