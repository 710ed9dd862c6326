// Placeholder tracer until the disassembler lands.
#include "cpu/tracer.h"

namespace ruvo {

Tracer::Tracer(std::FILE* out, std::size_t keep_last) : out_(out), keep_last_(keep_last) {}
void Tracer::write_last(std::FILE*) const {}
void run_traced(Processor& cpu, Tracer&) {
  run(cpu);
}

}  // namespace ruvo
