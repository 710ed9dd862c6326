// The end of the program: one path for every exit, through ProgramExit.
#include "services/program_end.h"

#include <cstdio>
#include <string>

#include "console/screen_text.h"
#include "services/runtime.h"

namespace ruvo {

namespace {

// The message as standard error shows it: up to the '$', without the CRs and LFs.
std::string plain_text(std::string_view dollar_message, std::string_view detail) {
  std::string text;
  for (char c : dollar_message.substr(0, dollar_message.find('$'))) {
    if (c == '\r' || c == '\n') {
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += c;
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!detail.empty()) {
    if (!text.empty()) text += ' ';
    text.append(detail);
  }
  return text;
}

}  // namespace

void exit_to_dos(Runtime& rt, std::string_view dollar_message, int status, std::string_view detail,
                 std::string_view for_player) {
  if (rt.services.SavedVideoMode) rt.machine.bios.set_video_mode(*rt.services.SavedVideoMode);
  rt.machine.dos.print_text(dollar_message);
  throw ProgramExit{status, plain_text(dollar_message, detail), false, std::string(for_player)};
}

void abort_on_screen(Runtime& rt, std::string_view dollar_message, std::string_view what) {
  put_string(rt, dollar_message);
  char pc[8];
  std::snprintf(pc, sizeof pc, "0x%04X", rt.cpu.pc);
  // The message as the screen shows it, then a plain line of what happened and where.
  ProgramExit exit{kExitFatal, plain_text(dollar_message, {}) +
                                   "\nprocessor fault: " + std::string(what) + " at PC " + pc +
                                   "; run with --trace-last 50 to see the last instructions"};
  exit.on_screen = true;
  exit.for_player =
      "The game stopped: its program, RUVO1, did something the processor cannot "
      "do (" +
      std::string(what) + ", at " + pc +
      "). RUVO1 is damaged, or is not "
      "a game's program.";
  throw exit;
}

}  // namespace ruvo
