#pragma once
// SIGINT, SIGTERM and SIGHUP (the terminal closed) end the run through the front end
// (frontends/capture/stop_request.h); a second one of the same signal ends the process at
// once, for a run that is stuck.

namespace ruvo {

void install_stop_signals();

}  // namespace ruvo
