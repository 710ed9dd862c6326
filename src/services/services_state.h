#pragma once
// State of the services subsystem: one struct whose members carry the system's names and
// initial values. Owned and filled in by the services code.

#include <cstdint>

namespace ruvo {

struct ServiceState {
  // Set by the critical-error handler when the printer fails; read and cleared by
  // set_printer_echo.
  bool PrinterFailed = false;
  // Address of object record 0 in the GameImage; set by set_tables.
  uint16_t ObjectTableBase = 0;
};

}  // namespace ruvo
