#pragma once
// The program's entry into the system: start-up, then the processor loop.

#include <string_view>

#include "machine/program_exit.h"

namespace ruvo {

struct Program;
class Tracer;

// Runs the game from the DOS command tail (the text after the program name, e.g.
// " C:\DISK1.PIX C:\DISK2.PIX /M"), until it ends. Returns how it ended, with the memory
// image as it stood then.
ProgramExit start(Program& rt, std::string_view command_tail, Tracer* tracer = nullptr);

}  // namespace ruvo
