#pragma once
// The program checker: walks a game program (RUVO1) from its entry through every branch, call
// and compact-call target it can follow, and refuses each encoding that this processor runs
// differently from a 68000.
//
// Compact calls need the call table. The parameters come from the command line, or else the
// checker finds them itself: along the walk it follows the constants loaded into A3, A5 and
// D7 (LEA of a fixed address, MOVEA/MOVE/MOVEQ of an immediate) and adopts them at the first
// set_tables trap that it reaches with all three known. Compact calls met before that wait
// and are followed once the table is known; without a table they are reported as not
// followed, which is no refusal.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cpu/disassembler.h"
#include "cpu/game_image.h"

namespace ruvo {

struct CheckOptions {
  std::optional<uint16_t> call_table;      // CallTableBase
  std::optional<uint16_t> call_threshold;  // CallThreshold
  std::optional<uint16_t> call_common;     // CallCommonTarget
};

struct Refusal {
  uint16_t address = 0;
  std::string instruction;  // words and disassembly
  std::string reason;
};

struct CheckReport {
  std::vector<Refusal> refusals;  // in address order
  std::vector<std::string> notes;
  std::size_t instructions = 0;  // distinct instructions visited
  std::optional<CallParameters> calls;
};

// Why the instruction runs differently from a 68000, or nullptr when it does not.
const char* refusal_reason(const GameImage& image, const Disassembly& d);

CheckReport check_program(const std::vector<uint8_t>& program, const CheckOptions& options);

}  // namespace ruvo
