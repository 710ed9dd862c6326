// The handlers note the signal and give the signal its default action back. A signal that
// was ignored when ruvo started (a background job of a shell, nohup) stays ignored.
#include "app/stop_signals.h"

#include <signal.h>

#include <initializer_list>

#include "frontends/capture/stop_request.h"

namespace ruvo {

void install_stop_signals() {
  struct sigaction action {};
  action.sa_handler = [](int signal) { request_stop(signal); };
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace ruvo
