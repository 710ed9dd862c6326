// Placeholder until start-up lands.
#include "startup/exits.h"

#include <string>

#include "console/screen_text.h"
#include "runtime.h"

namespace ruvo {

// Both exits copy the processor's image into image_at_end before they throw, and the status
// travels with the text before the first '$', or all of it without one.
void exit_to_dos(Runtime& rt, std::string_view message, int status) {
  rt.image_at_end = rt.cpu.image;
  throw ProgramExit{status, std::string(message.substr(0, message.find('$')))};
}

void abort_on_screen(Runtime& rt, std::string_view message) {
  put_string(rt, message);
  rt.image_at_end = rt.cpu.image;
  throw ProgramExit{kExitFatal, std::string(message.substr(0, message.find('$')))};
}

}  // namespace ruvo
