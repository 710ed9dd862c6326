// Placeholder until start-up lands.
#include "startup/start.h"

#include "cpu/tracer.h"
#include "runtime.h"
#include "services/service_trap.h"

namespace ruvo {

ProgramExit start(Runtime& rt, std::string_view, Tracer* tracer) {
  ServiceHost host(rt);
  rt.cpu.host = &host;
  try {
    rt.cpu.reset_registers();
    if (tracer) run_traced(rt.cpu, *tracer);
    run(rt.cpu);
  } catch (const ProgramExit& exit) {
    rt.cpu.host = nullptr;
    return exit;
  }
}

}  // namespace ruvo
