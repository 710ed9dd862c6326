#pragma once
// The instruction tracer: one line per instruction to a file, and/or the last N instructions
// kept in a ring for standard error when the program ends abnormally. run() without a tracer
// pays nothing for it.
//
// A line: the PC, the instruction's words, its disassembly, the registers it changed with
// their new values, and the flags after it, e.g.
//   0040  7005                  moveq #5,d0                       d0=00000005  [-----]

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "cpu/processor.h"

namespace ruvo {

class Tracer {
 public:
  static constexpr std::size_t kLineSize = 192;
  using Line = std::array<char, kLineSize>;

  // The most lines the ring keeps (about 19 MB); a larger keep_last is cut to it.
  static constexpr std::size_t kMostKept = 100'000;

  // out: where every line goes (nullptr: none); keep_last: ring size (0: none).
  Tracer(std::FILE* out, std::size_t keep_last);
  // Writes the kept lines, oldest first.
  void write_last(std::FILE* to) const;

  // Around one instruction (run_traced calls them): the line is started before the
  // instruction runs, so an instruction that ends the program is kept too.
  void begin(const Processor& cpu);
  void end(const Processor& cpu);

 private:
  std::FILE* out_;
  std::size_t keep_last_;
  std::vector<Line> ring_;  // allocated once, at construction
  std::size_t next_ = 0;    // ring slot of the next line
  std::size_t kept_ = 0;    // lines in the ring
  Line line_{};
  std::size_t used_ = 0;
  std::array<uint32_t, 16> registers_before_{};
};

// Like run(), tracing every instruction.
[[noreturn]] void run_traced(Processor& cpu, Tracer& tracer);

}  // namespace ruvo
