// Start-up steps 1-21, then the processor loop until the program ends.
#include "startup/start.h"

#include <algorithm>
#include <string>

#include "console/screen_text.h"
#include "cpu/tracer.h"
#include "menus/menu_bar.h"
#include "menus/pointer.h"
#include "pictures/picture_service.h"
#include "runtime.h"
#include "services/service_trap.h"
#include "startup/command_tail.h"
#include "startup/data_files.h"
#include "startup/exits.h"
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

void check_ega(Runtime& rt) {
  Bios& bios = rt.machine.bios;
  bios.write_pixel(15, kEgaTestColumn, kEgaTestRow);
  if (bios.read_pixel(kEgaTestColumn, kEgaTestRow) != 15) exit_to_dos(rt, kNoEgaMessage);
  bios.write_pixel(0, kEgaTestColumn, kEgaTestRow);
}

uint16_t random_seed(const DosTime& t) {
  return static_cast<uint16_t>((t.seconds * 256 + t.hundredths) + (t.hours * 256 + t.minutes));
}

void start_up(Runtime& rt, std::string_view command_tail) {
  StartupState& s = rt.startup;
  Machine& machine = rt.machine;

  if (parse_command_tail(s, command_tail)) machine.mouse.reset();                       // 1
  if (!machine.dos.resize_memory(kMemoryPlanBytes)) exit_to_dos(rt, kNoMemoryMessage);  // 2
  rt.console.TextUnderlay.fill(0);                                                      // 3
  s.SavedVideoMode = machine.bios.get_video_mode();                                     // 4
  machine.bios.set_video_mode(kEgaMode);
  check_ega(rt);                                                               // 5
  put_string(rt, pondering_text());                                            // 6
  install_system_traps(rt);                                                    // 7
  build_menus(rt);                                                             // 8
  prepare_pointer(rt);                                                         // 9, 10
  if (!prefix_data_file_names(s.DataFileNames, field_text(s.PicturePath1))) {  // 11
    exit_to_dos(rt, kDataFileFailure, kExitFatal,
                "The first picture file's directory is too long for the data-file names.");
  }
  load_picture_index(rt);                                                       // 12
  show_title_picture(rt);                                                       // 13
  load_message_table(rt);                                                       // 14
  load_dictionary(rt);                                                          // 15
  load_game_program(rt);                                                        // 16
  load_message_stream(rt);                                                      // 17
  std::copy_n(rt.cpu.image.bytes.begin() + kProgramBase, kRestartSnapshotSize,  // 18
              s.RestartSnapshot.begin());
  s.CrtPort = machine.bios.data_word(kCrtPortWord);  // 19
  s.CrtStatusPort = static_cast<uint16_t>(s.CrtPort + kCrtStatusOffset);
  s.RandomSeed = random_seed(machine.dos.time_of_day());  // 20
  rt.cpu.reset_registers();                               // 21
}

}  // namespace

ProgramExit start(Runtime& rt, std::string_view command_tail, Tracer* tracer) {
  ServiceHost host(rt);
  rt.cpu.host = &host;
  try {
    start_up(rt, command_tail);
    if (tracer) run_traced(rt.cpu, *tracer);
    run(rt.cpu);
  } catch (const ProgramExit& exit) {
    rt.cpu.host = nullptr;
    if (!rt.image_at_end) rt.image_at_end = rt.cpu.image;
    return exit;
  }
}

}  // namespace ruvo
