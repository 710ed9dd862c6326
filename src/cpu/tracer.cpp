// The tracer: a separate loop, so that run() carries no test for it.
#include "cpu/tracer.h"

#include <algorithm>
#include <cstdarg>

#include "cpu/disassembler.h"

namespace ruvo {
namespace {

// Appends formatted text to a line, never past its end.
std::size_t append(Tracer::Line& line, std::size_t used, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::size_t append(Tracer::Line& line, std::size_t used, const char* format, ...) {
  // The last byte of the line stays reserved for the terminating NUL, so a line with 191
  // characters is full and comes back unchanged.
  if (used >= line.size() - 1) return used;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line.data() + used, line.size() - used, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would have had, even when it cut it, so the sum is
  // capped at 191; an error (negative) adds nothing.
  return n > 0 ? std::min(line.size() - 1, used + static_cast<std::size_t>(n)) : used;
}

constexpr const char* kRegisterNames[16] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7",
                                            "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7"};

}  // namespace

Tracer::Tracer(std::FILE* out, std::size_t keep_last)
    : out_(out), keep_last_(std::min(keep_last, kMostKept)), ring_(keep_last_) {}

void Tracer::write_last(std::FILE* to) const {
  // The oldest line lies kept_ slots behind next_. With keep_last_ 3 after five lines, next_ is 2
  // and kept_ 3, giving slot 2. The max avoids a modulo by zero when there is no ring.
  const std::size_t first = (next_ + keep_last_ - kept_) % std::max<std::size_t>(keep_last_, 1);
  for (std::size_t i = 0; i < kept_; ++i) {
    std::fputs(ring_[(first + i) % keep_last_].data(), to);
    std::fputc('\n', to);
  }
}

void Tracer::begin(const Processor& cpu) {
  for (int k = 0; k < 16; ++k) registers_before_[k] = cpu.image.reg(k);
  const Disassembly d = disassemble(cpu.image, cpu.pc, cpu.calls);
  used_ = append(line_, 0, "%04x ", cpu.pc);
  const int words = d.length / 2;
  for (int i = 0; i < 5; ++i) {
    if (i < words) {
      // The cast wraps the address at 64 KB, as the PC does.
      used_ =
          append(line_, used_, " %04x", cpu.image.read16(static_cast<uint16_t>(cpu.pc + 2 * i)));
    } else {
      used_ = append(line_, used_, "     ");
    }
  }
  // Only five words fit the column; "+" marks an instruction that has more.
  used_ = append(line_, used_, "%s  %-32s", words > 5 ? "+" : " ", d.text.data());
}

void Tracer::end(const Processor& cpu) {
  std::size_t used = used_;
  for (int k = 0; k < 16; ++k) {
    const uint32_t value = cpu.image.reg(k);
    // Only a changed value shows: a register rewritten with its old value is left out.
    if (value != registers_before_[k]) {
      used = append(line_, used, " %s=%08x", kRegisterNames[k], value);
    }
  }
  const uint8_t f = cpu.ccr;
  used = append(line_, used, "  [%c%c%c%c%c]", (f & kFlagX) ? 'X' : '-', (f & kFlagN) ? 'N' : '-',
                (f & kFlagZ) ? 'Z' : '-', (f & kFlagV) ? 'V' : '-', (f & kFlagC) ? 'C' : '-');
  if (out_) {
    std::fputs(line_.data(), out_);
    std::fputc('\n', out_);
  }
  if (keep_last_ > 0) {
    ring_[next_] = line_;
    next_ = (next_ + 1) % keep_last_;
    kept_ = std::min(kept_ + 1, keep_last_);
  }
}

void run_traced(Processor& cpu, Tracer& tracer) {
  // Counting from 1 puts the first pump after kInstructionsPerPump instructions, not after the
  // first one.
  for (uint64_t count = 1;; ++count) {
    tracer.begin(cpu);
    try {
      fetch_and_dispatch(cpu);
    } catch (...) {
      // Completes the line and stores it in the ring before the exception leaves, so write_last
      // can still show it.
      tracer.end(cpu);  // the instruction that ended the program
      throw;
    }
    tracer.end(cpu);
    if (count % kInstructionsPerPump == 0) cpu.host->pump();
  }
}

}  // namespace ruvo
