#pragma once
// The OpcodeTable: a handler for each of the 65,536 opcode words, which run() and
// fetch_and_dispatch use, made from the table of instruction forms: each word's form gives its
// handler, or the instance of that handler for the word's addressing-mode classes (the same
// code and results without the mode switch; tests run every opcode both ways).

#include <array>

#include "cpu/handler.h"

namespace ruvo {

extern const std::array<Handler, 65536> kOpcodeTable;

}  // namespace ruvo
