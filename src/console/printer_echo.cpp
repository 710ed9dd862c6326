// Each echo is one DOS write to the printer handle, made at the moment the text is drawn.
#include "console/printer_echo.h"

#include <array>

#include "console/console.h"

namespace ruvo {

namespace {

void echo(Console& rt, std::span<const uint8_t> bytes) {
  if (!rt.console.EchoHeld) rt.machine.transcript.write(bytes);
  if (rt.console.PrinterEcho) rt.machine.dos.write(kPrinterHandle, bytes);
}

}  // namespace

void echo_byte(Console& rt, uint8_t ch) {
  const std::array<uint8_t, 1> byte = {ch};
  echo(rt, byte);
}

void echo_line_end(Console& rt) {
  static constexpr std::array<uint8_t, 2> kLineEnd = {0x0D, 0x0A};
  echo(rt, kLineEnd);
}

void echo_row_start(Console& rt) {
  if (!rt.console.EchoHeld) rt.machine.transcript.mark_row_start();
}

void echo_input_line(Console& rt, std::span<const uint8_t> line) {
  echo(rt, line);
}

EchoHeldOff::EchoHeldOff(Console& rt, SavedEcho& saved) : rt_(rt), saved_(saved) {
  saved_ = {rt.console.PrinterEcho, rt.console.EchoHeld};
  rt.console.PrinterEcho = false;
  rt.console.EchoHeld = true;
}

EchoHeldOff::~EchoHeldOff() {
  rt_.console.PrinterEcho = saved_.echo;
  rt_.console.EchoHeld = saved_.held;
}

}  // namespace ruvo
