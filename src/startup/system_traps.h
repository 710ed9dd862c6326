#pragma once
// The two DOS handlers installed at start-up: Ctrl-Break (does nothing) and the critical-error
// handler, which turns a failing printer or disk into a message, a key wait and an answer.

#include <string_view>

#include "machine/machine.h"

namespace ruvo {

struct Runtime;

inline constexpr std::string_view kPrinterFailureMessage =
    "Printer failure - reverting to no printer output. Please press a key$";
inline constexpr std::string_view kDiscErrorMessage =
    "Disc error - reset floppy disc and press a key$";
// DOS sets this bit of the error flags when a character device (the printer) failed.
inline constexpr uint8_t kCharacterDeviceFlag = 0x80;

// Ignore (nothing shown) while CriticalErrorsReported is off; for the printer: echo off,
// PrinterFailed set, the message, ignore; for a disk: the message, retry.
CriticalAnswer critical_error_handler(Runtime& rt, const CriticalError& error);

// Installs both handlers through DOS (interrupt vectors 23h and 24h).
void install_system_traps(Runtime& rt);

}  // namespace ruvo
