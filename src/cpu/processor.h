#pragma once
// Processor state: everything but PC, flags and the opcode lives in the GameImage (the operand
// references and the operand size are locals of the handlers; while decoded instructions run,
// the registers are held apart, see HostRegisters). The host (services) is reached through
// ProcessorHost.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "cpu/game_image.h"
#include "cpu/host_registers.h"

namespace ruvo {

// ConditionCodes bits (68000 layout).
inline constexpr uint8_t kFlagX = 0x10, kFlagN = 0x08, kFlagZ = 0x04, kFlagV = 0x02, kFlagC = 0x01;

struct OperandRef {
  uint16_t last = 0;  // address of the least significant byte
  uint16_t high = 0;  // high word of the effective address (LEA, PEA)
};

class Processor;

// What the processor needs from the system around it.
class ProcessorHost {
 public:
  virtual ~ProcessorHost() = default;
  // A trap opcode (high byte 0xA0, 0xA1, 0xAC-0xAF); the opcode is in cpu.opcode_low/high.
  virtual void service_trap(Processor& cpu) = 0;
  // A fatal operand fault: show the "$"-ended message and end the program. Never returns.
  [[noreturn]] virtual void abort(std::string_view dollar_message) = 0;
  // Called every few million instructions so that a long computation keeps the window alive.
  virtual void pump() {}
};

// Compact-call parameters, set by the set_tables service.
struct CallParameters {
  uint16_t CallCommonTarget = 0;
  uint16_t CallThreshold = 0;
  uint16_t CallTableBase = 0;

  template <class Fields>
  void describe(Fields& f) {
    f.saved("CallCommonTarget", CallCommonTarget);
    f.saved("CallThreshold", CallThreshold);
    f.saved("CallTableBase", CallTableBase);
  }
};

class DecodedInstructions;

// The decoded instructions that run() keeps for a Processor (see decoded.h): made at its first
// run; a copy of the Processor starts without them. Each entry is checked against the image's
// bytes whenever it runs, so code that writes the image (through GameImage or its bytes
// directly: services, file loads, restored snapshots and saved games) needs no call to keep
// them right.
class DecodedCache {
 public:
  DecodedCache();
  DecodedCache(const DecodedCache&);
  DecodedCache& operator=(const DecodedCache&) { return *this; }
  ~DecodedCache();
  std::unique_ptr<DecodedInstructions> instructions;
  HostRegisters registers;  // the registers while run_decoded runs
};

class Processor {
 public:
  // PC between instructions. Inside run() it is held in a local and stored here before the
  // host is called (traps, operand faults, pump), so that the host sees and may change it.
  uint16_t pc = kProgramBase;
  // ConditionCodes between instructions. Inside run() they are kept in the form of LazyFlags
  // and stored here, like the PC, before the host is called.
  uint8_t ccr = 0;
  // The two opcode bytes in this order, so that set_opcode stores both at once.
  uint8_t opcode_high = 0, opcode_low = 0;
  CallParameters calls;
  ProcessorHost* host = nullptr;
  uint64_t instructions = 0;  // executed so far (run() adds them up at every pump)
  DecodedCache decoded;
  // The image lies 2 KB past the fields above, so that no field shares its address modulo
  // 4 KB with a register in the image: some processors take a store to one for a store to
  // the other (4 KB aliasing) and hold back the load until the store is resolved.
  alignas(2048) GameImage image;

  // Start-up state: registers zero, A7 = 0xFFEF, PC = 0x0040, flags 0.
  void reset_registers();
  // The current opcode as one word.
  uint16_t opcode() const { return static_cast<uint16_t>(opcode_high << 8 | opcode_low); }
  void set_opcode(uint16_t opcode) {
    static_assert(offsetof(Processor, opcode_low) == offsetof(Processor, opcode_high) + 1);
    const uint16_t big_endian = from_big_endian16(opcode);
    std::memcpy(&opcode_high, &big_endian, 2);
  }

  // What a snapshot keeps (see snapshot/state_fields.h).
  template <class Fields>
  void describe(Fields& f) {
    f.saved("pc", pc);
    f.saved("ccr", ccr);
    f.saved("opcode_high", opcode_high);
    f.saved("opcode_low", opcode_low);
    f.saved("calls", calls);
    f.not_saved(host, "the host's");
    f.saved("instructions", instructions);
    f.not_saved(decoded, "made again from the image as it runs");
    f.saved("image", image.bytes);
  }
};

// How many instructions run() executes between two calls of ProcessorHost::pump.
inline constexpr uint64_t kInstructionsPerPump = 4'000'000;

// One instruction, fetched and dispatched through the OpcodeTable (the reference path, which
// the tracer uses too).
void fetch_and_dispatch(Processor& cpu);
// Runs until the host ends the program (by throwing ProgramExit). The host's pump is called
// every kInstructionsPerPump instructions. run() dispatches from decoded instructions, with
// the same results as run_reference(), which repeats fetch_and_dispatch.
[[noreturn]] void run(Processor& cpu);
[[noreturn]] void run_reference(Processor& cpu);
// Exactly `count` instructions from the decoded instructions (run() between two pumps).
void run_decoded(Processor& cpu, uint64_t count);

}  // namespace ruvo
