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
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/atomic_file.h"
#include "machine/awaited.h"
#include "machine/drives.h"
#include "machine/ega.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/printable_text.h"
#include "machine/printer.h"
#include "machine/transcript.h"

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

inline constexpr uint8_t kCriticalErrorCharacterDevice = 0x80;
inline constexpr uint8_t kCriticalErrorNotReady = 0x02;
inline constexpr uint8_t kCriticalErrorOutOfPaper = 0x09;
inline constexpr uint8_t kCriticalErrorWriteFault = 0x0A;
inline constexpr uint8_t kCriticalErrorReadFault = 0x0B;

struct DosTime {
  uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

// The clock of runs that must repeat exactly (scripts, piped play): always 12:34:56.78, which
// also seeds the game's random generator away from 0 (where it only ever yields 41).
inline constexpr DosTime kRepeatableTime{12, 34, 56, 78};

inline constexpr uint16_t kPrinterHandle = 4;
inline constexpr int kDosHandles = 20;  // as with FILES=20: handles 0-4 are the devices

class Machine;

class Dos {
 public:
  explicit Dos(Machine& machine) : machine_(machine) {}
  ~Dos();

  // The files the program looked for and did not find since it last opened one, as the host
  // knows them (a host path, or the DOS path and why it has none), for a front end to tell
  // the player what to copy where. The game cannot see it.
  const std::vector<std::string>& missing_files() const { return missing_files_; }
  // Why the host refused the last open, read or save that failed, where the reason is one a DOS
  // could not have given (too many open files, an I/O error, a name too long): empty after a
  // success, and for a missing file. For messages on standard error; the game cannot see it.
  const std::string& host_error() const { return host_error_; }
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  bool resize_memory(uint32_t bytes);                         // 4Ah
  std::optional<uint16_t> open(std::string_view dos_path);    // 3D00h
  std::optional<uint16_t> create(std::string_view dos_path);  // 3Ch
  // A file written as a whole to replace `dos_path` (or to be it, if there is none): until
  // close_replacement keeps it, the old file stays as it was under its name, and a file kept
  // takes its place in one step that survives a crash (AtomicFile). A link at `dos_path` is
  // replaced, never written through.
  std::optional<uint16_t> create_replacement(std::string_view dos_path);
  // Closes a replacement: with `keep`, puts it in place (true when it is); otherwise it is
  // removed. Closing it with close() discards it too. A replacement put in place is told to
  // the front end (FrontEnd::file_replaced), which may refuse it.
  bool close_replacement(uint16_t handle, bool keep);
  std::optional<uint16_t> read(uint16_t handle, std::span<uint8_t> buffer);       // 3Fh
  std::optional<uint16_t> write(uint16_t handle, std::span<const uint8_t> data);  // 40h
  bool seek(uint16_t handle, uint32_t offset);                                    // 4200h
  void close(uint16_t handle);                                                    // 3Eh
  // Unlike DOS 56h, an existing file named `to` is replaced (in one step on the host), so a
  // file written beside an old one can take its place without a moment with neither.
  bool rename(std::string_view from, std::string_view to);        // 56h
  bool remove(std::string_view dos_path);                         // 41h
  void print_text(std::string_view dollar_text);                  // 09h
  DosTime time_of_day();                                          // 2Ch
  std::optional<uint8_t> direct_console_input();                  // 06h, DL = 0xFF
  std::optional<uint8_t> flush_then_direct_input();               // 0Ch, AL = 06h
  void bell();                                                    // 06h, DL = 7
  uint8_t input_without_echo();                                   // 07h
  void idle();                                                    // 28h
  void set_ctrl_break_handler(std::function<void()> handler);     // 25h, 23h
  void set_critical_error_handler(CriticalErrorHandler handler);  // 25h, 24h

  // Where "$"-texts and writes to handles 1 and 2 go (the host's standard output).
  void set_console_output(std::FILE* stream) { console_output_ = stream; }
  // A fixed time of day instead of the host clock (headless runs must repeat exactly).
  void set_fixed_time(std::optional<DosTime> time) { fixed_time_ = time; }

  template <class Fields>
  void describe(Fields& f) {
    f.not_saved(machine_, "the machine it belongs to");
    f.not_saved(files_, "the host's open files: a snapshot is taken with none open");
    f.saved("pending_scan", pending_scan_);
    f.not_saved(ctrl_break_handler_, "set by start-up from the host");
    f.not_saved(critical_error_handler_, "set by start-up from the host");
    f.not_saved(console_output_, "the host's standard output");
    f.not_saved(console_charset_, "the host terminal's, found at start");
    f.not_saved(fixed_time_, "chosen by the front end for each run");
    f.not_saved(missing_files_, "for the front end; a restored game looks for its files anew");
    f.not_saved(host_error_, "the host's, for the message of the failing call");
  }

 private:
  struct OpenFile {
    int fd = -1;  // owned, unless it is the replacement's
    bool writable = false;
    std::optional<AtomicFile> replacement;
    std::filesystem::path replaced;  // the host file a replacement takes the place of
  };
  // Resolves a path, calling the critical-error handler while its drive has no disk;
  // nullopt when the drive fails and the handler answered ignore (or none is installed).
  std::optional<ResolvedPath> host_path(std::string_view dos_path);
  std::optional<uint16_t> free_handle() const;
  std::optional<uint16_t> open_host(std::string_view dos_path, bool create);
  // A file on a disk image as a read-only descriptor holding its contents, -1 when there is
  // none; a disk that cannot be read calls the critical-error handler (dos_image_files.cpp).
  int open_image_file(std::string_view dos_path);
  OpenFile* file(uint16_t handle);
  std::optional<uint16_t> write_printer(std::span<const uint8_t> data);
  bool write_console(std::string_view bytes);
  std::optional<uint16_t> open_replacement(std::string_view dos_path);
  void note_host_error(bool succeeded);
  std::optional<uint8_t> take_key_byte();
  friend class MachineState;  // snapshots

  Machine& machine_;
  std::array<OpenFile, kDosHandles> files_{};
  std::optional<uint8_t> pending_scan_;  // the second byte of an extended key
  std::function<void()> ctrl_break_handler_;
  CriticalErrorHandler critical_error_handler_;
  std::FILE* console_output_ = stdout;
  TextCharset console_charset_ = terminal_charset();
  std::optional<DosTime> fixed_time_;
  std::vector<std::string> missing_files_;
  std::string host_error_;
};

inline constexpr uint8_t kTextMode = 0x03, kEgaGraphicsMode = 0x10;

class Bios {
 public:
  explicit Bios(Machine& machine) : machine_(machine) {}
  uint8_t get_video_mode();                                         // 10h/0Fh
  void set_video_mode(uint8_t mode);                                // 10h/00h
  void write_pixel(uint8_t colour, uint16_t column, uint16_t row);  // 10h/0Ch
  uint8_t read_pixel(uint16_t column, uint16_t row);                // 10h/0Dh
  std::optional<KeyStroke> key_waiting();                           // 16h/01h: look-ahead
  uint8_t printer_status();                                         // 17h/02h
  uint8_t printer_initialise();                                     // 17h/01h
  uint16_t data_word(uint16_t offset);                              // 0040:offset (0x63: CRT port)

  template <class Fields>
  void describe(Fields& f) {
    f.not_saved(machine_, "the machine it belongs to");
    f.saved("video_mode", video_mode_, 0, 0x7F);
  }

 private:
  friend class MachineState;  // snapshots
  Machine& machine_;
  uint8_t video_mode_ = kTextMode;
};

class Machine {
 public:
  // Attaches itself to the front end (FrontEnd::attach) once everything is built.
  Machine(FrontEnd& front_end, Drives drives, PrinterDevice printer);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  FrontEnd& front_end;
  Ega ega;
  Keyboard keyboard;  // the BIOS keyboard buffer, filled by the front end
  MouseDriver mouse;
  Drives drives;
  PrinterDevice printer;
  Transcript transcript;  // the main window's text, for the front ends
  Dos dos{*this};
  Bios bios{*this};

  void out8(uint16_t port, uint8_t value);
  uint8_t in8(uint16_t port);

  // What the picture area shows, as the system tells it: the picture's number, and the lines
  // the area takes below the status line. The front end hears of each new number.
  std::optional<uint8_t> shown_picture() const { return shown_picture_; }
  uint16_t picture_area_lines() const { return picture_area_lines_; }
  void set_shown_picture(std::optional<uint8_t> number, uint16_t area_lines);

  // What the system waits for the player for (AwaitingPlayer sets it around each wait).
  Awaited awaited() const { return wait_.what; }

  // The signals from which the machine decides that the player is awaited (the rule is in
  // front_end.h, FrontEnd::player_awaited). A key poll found the keyboard buffer empty.
  void key_poll_found_nothing();
  // One vertical retrace: the front end's next frame.
  void wait_frame();

  // Work a service does for the program other than the screen's (bytes of a segment scanned),
  // charged as the screen's accesses are (Ega::set_busy_hook): the front end is pumped after
  // every kAccessesPerBusy units, so a service that scans for long is bounded and the window
  // stays responsive.
  void charge_work(uint64_t units);

  // Its own fields; its parts (the adapter, the keyboard buffer, ...) describe themselves.
  template <class Fields>
  void describe(Fields& f) {
    f.not_saved(front_end, "the host's");
    f.part("ega", ega);
    f.part("keyboard_buffer", keyboard);
    f.part("mouse", mouse);
    f.not_saved(drives, "the host's folders and images, given on the command line");
    f.not_saved(printer, "the host's printer device");
    f.not_saved(transcript, "a snapshot keeps it beside the state block");
    f.part("dos", dos);
    f.part("bios", bios);
    f.saved("retrace_phase", retrace_phase_, RetracePhase::kRetrace, RetracePhase::kDisplay);
    f.saved("wait", wait_);
    // Counts that only grow between two frames: room for one more.
    f.saved("empty_polls_since_frame", empty_polls_since_frame_, 0, kMaxCount - 1);
    f.saved("mouse_reads_alone", mouse_reads_alone_, 0, kMaxCount - 1);
    f.not_saved(shown_picture_, "the system tells it again after a restore");
    f.not_saved(picture_area_lines_, "the system tells it again after a restore");
    f.not_saved(work_, "the host's: counts towards the next pump");
    // A moment is taken only while the system waits for a line.
    f.check("is not waiting for a line", [&] { return wait_.what == Awaited::kLine; });
  }

 private:
  friend class AwaitingPlayer;
  friend class MachineState;  // snapshots
  AwaitingPlayer::Wait begin_wait(Awaited what);
  void end_wait(AwaitingPlayer::Wait before);
  void mouse_read();
  void tell_player_awaited(bool spinning);

  // The input status register's phase. A read in retrace answers "retrace" and ends it;
  // a read in display time that follows another display-time read blocks until the next
  // frame and answers "retrace". So "while (retrace) {}; while (!retrace) {}" always costs
  // exactly one frame, as on the real adapter.
  enum class RetracePhase { kRetrace, kRetraceEnded, kDisplay };
  RetracePhase retrace_phase_ = RetracePhase::kRetraceEnded;
  static constexpr int kMaxCount = std::numeric_limits<int>::max();
  AwaitingPlayer::Wait wait_;
  int empty_polls_since_frame_ = 0;
  int mouse_reads_alone_ = 0;  // since the last retrace or key poll
  std::optional<uint8_t> shown_picture_;
  uint16_t picture_area_lines_ = 0;
  uint64_t work_ = 0;  // charged since the last pump it caused
};

}  // namespace ruvo
