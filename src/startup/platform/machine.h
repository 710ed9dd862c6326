#pragma once
// Our machine: the stand-in for DOS, the BIOS, the EGA adapter, the mouse driver and the
// printer that the system's code calls. A front end (window or script) sits underneath.
//
// Everything the system does with the platform goes through this interface:
//   machine.dos.*     files on mounted drives, console input, time, handlers
//   machine.bios.*    video mode and pixels, key look-ahead, printer status, BIOS data
//   machine.out8/in8  EGA ports (0x3C0 attribute, 0x3C4/5 sequencer, 0x3CE/F graphics,
//                     CrtPort/CrtPort+1 CRT controller, CrtPort+6 input status)
//   machine.ega       video memory at segment 0xA000 (read/write with latches)
//   machine.mouse     interrupt 33h functions 0, 3, 4, 7, 8

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "startup/platform/ega.h"
#include "startup/platform/keyboard.h"
#include "startup/platform/mouse.h"
#include "startup/platform/drives.h"
#include "startup/platform/printer.h"

namespace ruvo {

class FrontEnd;

// What DOS passes to the critical-error handler.
struct CriticalError {
  uint8_t flags = 0;  // bit 7 set: a character device (the printer) failed
  uint8_t code = 0;   // DOS error code: 2 = drive not ready, 9 = printer out of paper, ...
  char drive = 0;     // the failing drive letter, 0 for a device
};
enum class CriticalAnswer : uint8_t { kIgnore = 0, kRetry = 1 };
using CriticalErrorHandler = std::function<CriticalAnswer(const CriticalError&)>;

struct DosTime {
  uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

inline constexpr uint16_t kPrinterHandle = 4;

class Machine;

class Dos {
 public:
  explicit Dos(Machine& machine) : machine_(machine) {}
  bool resize_memory(uint32_t bytes);                                  // 4Ah
  std::optional<uint16_t> open(std::string_view dos_path);              // 3D00h
  std::optional<uint16_t> create(std::string_view dos_path);            // 3Ch
  std::optional<uint16_t> read(uint16_t handle, std::span<uint8_t> buffer);         // 3Fh
  std::optional<uint16_t> write(uint16_t handle, std::span<const uint8_t> data);    // 40h
  bool seek(uint16_t handle, uint32_t offset);                          // 4200h
  void close(uint16_t handle);                                          // 3Eh
  bool rename(std::string_view from, std::string_view to);              // 56h
  bool remove(std::string_view dos_path);                               // 41h
  void print_text(std::string_view dollar_text);                        // 09h
  DosTime time_of_day();                                                // 2Ch
  std::optional<uint8_t> direct_console_input();                        // 06h, DL = 0xFF
  std::optional<uint8_t> flush_then_direct_input();                     // 0Ch, AL = 06h
  void bell();                                                          // 06h, DL = 7
  uint8_t input_without_echo();                                         // 07h
  void set_ctrl_break_handler(std::function<void()> handler);           // 25h, 23h
  void set_critical_error_handler(CriticalErrorHandler handler);        // 25h, 24h

 private:
  Machine& machine_;
  // Implementation state (handles, pending extended-key byte, handlers) goes here.
};

class Bios {
 public:
  explicit Bios(Machine& machine) : machine_(machine) {}
  uint8_t get_video_mode();                                      // 10h/0Fh
  void set_video_mode(uint8_t mode);                             // 10h/00h
  void write_pixel(uint8_t colour, uint16_t column, uint16_t row);  // 10h/0Ch
  uint8_t read_pixel(uint16_t column, uint16_t row);             // 10h/0Dh
  std::optional<KeyStroke> key_waiting();                        // 16h/01h: look-ahead
  uint8_t printer_status();                                      // 17h/02h
  uint8_t printer_initialise();                                  // 17h/01h
  uint16_t data_word(uint16_t offset);                           // 0040:offset (0x63: CRT port)

 private:
  Machine& machine_;
};

class Machine {
 public:
  Machine(FrontEnd& front_end, Drives drives, PrinterDevice printer);

  FrontEnd& front_end;
  Ega ega;
  Keyboard keyboard;  // the BIOS keyboard buffer, filled by the front end
  MouseDriver mouse;
  Drives drives;
  PrinterDevice printer;
  Dos dos{*this};
  Bios bios{*this};

  void out8(uint16_t port, uint8_t value);
  uint8_t in8(uint16_t port);
};

}  // namespace ruvo
