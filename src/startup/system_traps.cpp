// The Ctrl-Break and critical-error handlers.
#include "startup/system_traps.h"

#include "console/prompts.h"
#include "services/runtime.h"

namespace ruvo {

CriticalAnswer critical_error_handler(Runtime& rt, const CriticalError& error) {
  if (!rt.services.CriticalErrorsReported) return CriticalAnswer::kIgnore;
  if (error.flags & kCharacterDeviceFlag) {
    rt.console.PrinterEcho = false;
    rt.services.PrinterFailed = true;
    show_prompt_and_wait(rt, kPrinterFailureMessage);
    return CriticalAnswer::kIgnore;
  }
  show_prompt_and_wait(rt, kDiscErrorMessage);
  return CriticalAnswer::kRetry;
}

void install_system_traps(Runtime& rt) {
  // Ctrl-Break and Ctrl-C typed during a DOS call have no effect.
  rt.machine.dos.set_ctrl_break_handler([] {});
  rt.machine.dos.set_critical_error_handler(
      [&rt](const CriticalError& error) { return critical_error_handler(rt, error); });
}

}  // namespace ruvo
