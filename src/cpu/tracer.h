#pragma once
// The instruction tracer: one line per instruction to a file, and/or the last N instructions
// kept in a ring for standard error when the program ends abnormally. run() without a tracer
// pays nothing for it.

#include <cstddef>
#include <cstdio>

#include "cpu/processor.h"

namespace ruvo {

class Tracer {
 public:
  // out: where every line goes (nullptr: none); keep_last: ring size (0: none).
  Tracer(std::FILE* out, std::size_t keep_last);
  // Writes the kept lines, oldest first.
  void write_last(std::FILE* to) const;
  // Implementation state goes here.
 private:
  std::FILE* out_;
  std::size_t keep_last_;
};

// Like run(), tracing every instruction.
[[noreturn]] void run_traced(Processor& cpu, Tracer& tracer);

}  // namespace ruvo
