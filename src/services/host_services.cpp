// The services that hand their work to the rest of the system: text output, input, messages,
// pictures, the printer, the program's end and restart, and the tables the game sets.
#include <algorithm>
#include <utility>

#include "console/game_text.h"
#include "console/line_input.h"
#include "console/message_decoder.h"
#include "machine/program_exit.h"
#include "services/picture_service.h"
#include "services/runtime.h"
#include "services/services.h"

namespace ruvo {

namespace {

constexpr uint16_t kClearedImageEnd = 0xFFC0;  // quit clears 0x0000-0xFFBF
constexpr uint8_t kPrinterTimeOut = 0x01, kPrinterIoError = 0x08;
constexpr uint8_t kSuccess = 0x00, kFailure = 0xFF;

}  // namespace

// Does not return: the exit is thrown with a copy of the image taken before the clearing, so the
// final memory survives in it. The video mode is set back only if one was saved.
void quit_game(Runtime& rt) {
  ProgramExit exit{kExitQuit, {}};
  exit.image.assign(rt.cpu.image.bytes.begin(), rt.cpu.image.bytes.end());
  if (rt.services.SavedVideoMode) rt.machine.bios.set_video_mode(*rt.services.SavedVideoMode);
  std::fill_n(rt.cpu.image.bytes.begin(), kClearedImageEnd, 0);
  throw exit;
}

// Overwrites the image from kProgramBase onwards with the snapshot; bytes below that base keep
// their values.
void restart_game(Runtime& rt) {
  std::copy(rt.services.RestartSnapshot.begin(), rt.services.RestartSnapshot.end(),
            rt.cpu.image.bytes.begin() + kProgramBase);
}

// D0 zero turns the echo off and reports success in D7. Otherwise the echo comes on only if the
// printer passes every check, and a refusal turns it off and reports failure.
void set_printer_echo(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  auto finish = [&](bool echo) {
    rt.console.PrinterEcho = echo;
    image.set_reg_b(kD7, echo ? kSuccess : kFailure);
  };
  // Test and clear PrinterFailed, which the critical-error handler sets.
  auto printer_failed = [&] { return std::exchange(rt.services.PrinterFailed, false); };
  if (image.reg_b(kD0) == 0) {
    rt.console.PrinterEcho = false;
    image.set_reg_b(kD7, kSuccess);
    return;
  }
  if (rt.machine.bios.printer_status() & (kPrinterTimeOut | kPrinterIoError)) return finish(false);
  // Testing the flag clears it, so a failure left from earlier refuses this request but not the
  // next; the second test catches one raised by the initialising.
  if (printer_failed()) return finish(false);
  rt.machine.bios.printer_initialise();
  if (printer_failed()) return finish(false);
  finish(true);
}

void set_tables(Runtime& rt) {
  const GameImage& image = rt.cpu.image;
  rt.services.ObjectTableBase = image.reg_w(kA0);
  rt.cpu.calls.CallCommonTarget = image.reg_w(kA3);
  rt.cpu.calls.CallThreshold = image.reg_w(kD7);
  rt.cpu.calls.CallTableBase = image.reg_w(kA5);
}

void print_char(Runtime& rt) {
  const GameImage& image = rt.cpu.image;
  put_game_char(rt, image.reg_b(kD1), image.reg_b(kD3), image.reg_b(kD2));
}

// Carry is first an input to the decoder and then its result: set if the message paused.
void print_message(Runtime& rt) {
  const GameImage& image = rt.cpu.image;
  const MessageResult result =
      decode_message(rt, image.reg_w(kD0), rt.cpu.ccr & kFlagC, image.reg_b(kD3), image.reg_b(kD2));
  set_flag(rt, kFlagC, result == MessageResult::kPaused);
}

void next_input_char(Runtime& rt) {
  rt.cpu.image.set_reg_b(kD1, next_line_char(rt, rt.cpu.image.reg_b(kD1)));
}

void picture(Runtime& rt) {
  picture_service(rt);
}

}  // namespace ruvo
