// Placeholder until the service table lands: only quit (0xA0ED) works.
#include "services/service_trap.h"

#include "runtime.h"
#include "startup/platform/front_end.h"
#include "startup/exits.h"

namespace ruvo {

void service_trap(Runtime& rt) {
  if (rt.cpu.opcode_low == 0xED) {
    rt.image_at_end = rt.cpu.image;
    throw ProgramExit{kExitQuit, {}};
  }
}

void ServiceHost::service_trap(Processor&) { ruvo::service_trap(rt_); }
void ServiceHost::abort(std::string_view dollar_message) { abort_on_screen(rt_, dollar_message); }
void ServiceHost::pump() { rt_.machine.front_end.pump(rt_.machine); }

}  // namespace ruvo
