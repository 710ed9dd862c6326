#pragma once
// The OpcodeTable: a handler for each of the 65,536 opcode words, which run() and
// fetch_and_dispatch use. It is the DispatchTable with the handlers of the groups that decode
// an operand replaced by their instances for the opcode's addressing-mode classes: the same
// code and results, without the mode switch (tests run every opcode both ways).

#include <array>

#include "cpu/dispatch_table.h"

namespace ruvo {

extern const std::array<Handler, 65536> kOpcodeTable;

}  // namespace ruvo
