// Each echo is one DOS write to the printer handle, made at the moment the text is drawn.
#include "console/printer_echo.h"

#include <array>

#include "console/console.h"

namespace ruvo {

void echo_byte(Console& rt, uint8_t ch) {
  const std::array<uint8_t, 1> byte = {ch};
  rt.machine.dos.write(kPrinterHandle, byte);
}

void echo_line_end(Console& rt) {
  static constexpr std::array<uint8_t, 2> kLineEnd = {0x0D, 0x0A};
  rt.machine.dos.write(kPrinterHandle, kLineEnd);
}

void echo_input_line(Console& rt, std::span<const uint8_t> line) {
  rt.machine.dos.write(kPrinterHandle, line);
}

EchoHeldOff::EchoHeldOff(Console& rt) : rt_(rt), echo_(rt.console.PrinterEcho) {
  rt.console.PrinterEcho = false;
}

EchoHeldOff::~EchoHeldOff() {
  rt_.console.PrinterEcho = echo_;
}

}  // namespace ruvo
