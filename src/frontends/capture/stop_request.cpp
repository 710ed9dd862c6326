// The noted signal, in a lock-free atomic so that a signal handler may set it.
#include "frontends/capture/stop_request.h"

#include <string.h>

#include <atomic>
#include <string>

#include "machine/program_exit.h"

namespace ruvo {
namespace {

std::atomic<int> requested_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

void request_stop(int signal) noexcept {
  int none = 0;
  requested_signal.compare_exchange_strong(none, signal);
}

bool stop_requested() {
  return requested_signal.load() != 0;
}

int stop_signal() {
  return requested_signal.load();
}

void end_run_if_stop_requested() {
  const int signal = requested_signal.load();
  if (signal == 0) return;
  throw ProgramExit{128 + signal, std::string("ended by SIG") + sigabbrev_np(signal), false};
}

}  // namespace ruvo
