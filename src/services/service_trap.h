#pragma once
// The service trap: trap opcodes reach the ServiceTable of 29 host services.

#include <string_view>

#include "cpu/processor.h"

namespace ruvo {

struct Runtime;

// Runs the service selected by the current opcode's low byte.
void service_trap(Runtime& rt);

// Connects the processor to the system: traps, the operand fault, the periodic pump.
class ServiceHost final : public ProcessorHost {
 public:
  explicit ServiceHost(Runtime& rt) : rt_(rt) {}
  void service_trap(Processor& cpu) override;
  [[noreturn]] void abort(std::string_view dollar_message) override;
  void pump() override;

 private:
  Runtime& rt_;
};

}  // namespace ruvo
