#pragma once
// A request from outside to end the run: SIGINT, SIGTERM or SIGHUP (the terminal that started
// ruvo closed). The signal handler only notes it; the front end ends the run at its next hook
// by throwing ProgramExit, so the run leaves through its one exit path (the window closed, the
// outputs and the last moment written) with the status a shell expects, 128 + the signal.

namespace ruvo {

// Async-signal-safe: notes the signal (the first one counts).
void request_stop(int signal) noexcept;
bool stop_requested();
// The signal noted, 0 when none.
int stop_signal();
// Throws ProgramExit{128 + signal} when a stop was requested.
void end_run_if_stop_requested();

}  // namespace ruvo
