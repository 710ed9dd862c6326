// Placeholder until the script reader lands: input ends at once.
#include "frontends/headless/headless_front_end.h"

#include "startup/platform/program_exit.h"

namespace ruvo {

void HeadlessFrontEnd::next_frame(Machine&) { ++frames_; }
void HeadlessFrontEnd::keyboard_idle(Machine&) {
  throw ProgramExit{kExitInputEnded, "headless input exhausted"};
}

}  // namespace ruvo
