// Start-up, then the processor loop until the program ends.
#include "startup/start.h"

#include <algorithm>
#include <string>

#include "console/screen_text.h"
#include "cpu/tracer.h"
#include "menus/menu_bar.h"
#include "menus/pointer.h"
#include "services/picture_service.h"
#include "services/program_end.h"
#include "services/service_trap.h"
#include "startup/command_tail.h"
#include "startup/data_files.h"
#include "startup/program.h"
#include "startup/system_traps.h"

namespace ruvo {

namespace {

// The work areas of the memory plan, counted from the program prefix.
constexpr uint32_t kMemoryPlanBytes = 421536;
constexpr uint8_t kEgaMode = 0x10;
constexpr uint16_t kEgaTestColumn = 639, kEgaTestRow = 255;
constexpr uint16_t kCrtPortWord = 0x63;
constexpr uint16_t kCrtStatusOffset = 6;

std::string pondering_text() {
  return "Pondering..." + std::string(14, '\r') + "$";
}

void check_ega(Program& rt) {
  Bios& bios = rt.machine.bios;
  bios.write_pixel(15, kEgaTestColumn, kEgaTestRow);
  if (bios.read_pixel(kEgaTestColumn, kEgaTestRow) != 15) exit_to_dos(rt, kNoEgaMessage);
  bios.write_pixel(0, kEgaTestColumn, kEgaTestRow);
}

uint16_t random_seed(const DosTime& t) {
  return static_cast<uint16_t>((t.seconds * 256 + t.hundredths) + (t.hours * 256 + t.minutes));
}

void start_up(Program& rt, std::string_view command_tail) {
  ServiceState& s = rt.services;
  Machine& machine = rt.machine;

  // The command line, the memory plan.
  const CommandTail tail = parse_command_tail(command_tail);
  s.PicturePath1 = tail.PicturePath1;
  s.PicturePath2 = tail.PicturePath2;
  rt.menus.MouseEnabled = tail.MouseEnabled;
  if (tail.MouseEnabled) machine.mouse.reset();
  if (!machine.dos.resize_memory(kMemoryPlanBytes)) exit_to_dos(rt, kNoMemoryMessage);
  // The screen in mode 0x10, checked; the handlers.
  rt.screen.TextUnderlay.fill(0);
  s.SavedVideoMode = machine.bios.get_video_mode();
  machine.bios.set_video_mode(kEgaMode);
  check_ega(rt);
  put_string(rt, pondering_text());
  install_system_traps(rt);
  // The menu bar, the pointer's shifted copies, ranges and home position.
  build_menus(rt);
  prepare_pointer(rt);
  // The data files, with the title picture shown while they load.
  if (!prefix_data_file_names(rt.startup.DataFileNames, field_text(s.PicturePath1))) {
    exit_to_dos(rt, kDataFileFailure, kExitFatal,
                "The first picture file's directory is too long for the data-file names.");
  }
  load_picture_index(rt);
  show_title_picture(rt);
  load_message_table(rt);
  load_dictionary(rt);
  load_game_program(rt);
  load_message_stream(rt);
  // The restart snapshot, the CRT ports, the random seed, the processor's registers.
  std::copy_n(rt.cpu.image.bytes.begin() + kProgramBase, kRestartSnapshotSize,
              s.RestartSnapshot.begin());
  rt.screen.CrtPort = machine.bios.data_word(kCrtPortWord);
  rt.screen.CrtStatusPort = static_cast<uint16_t>(rt.screen.CrtPort + kCrtStatusOffset);
  s.RandomSeed = random_seed(machine.dos.time_of_day());
  rt.cpu.reset_registers();
}

}  // namespace

ProgramExit start(Program& rt, std::string_view command_tail, Tracer* tracer) {
  ServiceHost host(rt);
  rt.cpu.host = &host;
  try {
    start_up(rt, command_tail);
    if (tracer) run_traced(rt.cpu, *tracer);
    run(rt.cpu);
  } catch (ProgramExit& exit) {
    rt.cpu.host = nullptr;
    if (exit.image.empty()) exit.image.assign(rt.cpu.image.bytes.begin(), rt.cpu.image.bytes.end());
    return std::move(exit);
  }
}

}  // namespace ruvo
