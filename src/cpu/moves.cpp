// MOVE and MOVEA (high bytes 0x10-0x3F), MOVEQ (0x70-0x7F).
#include "cpu/cores.h"
#include "cpu/handlers.h"
#include "cpu/operand.h"
#include "cpu/specialized.h"

namespace ruvo {
namespace {

// S and D: the classes of source and destination, or kAnyEa.
template <int W, int S = kAnyEa, int D = kAnyEa>
uint16_t move(Processor& cpu, uint16_t pc) {
  const uint16_t source = decode<S>(cpu, pc, cpu.opcode_low & 0x3F, W);
  // The destination field is stored register first (bits 11-9), then mode (bits 8-6).
  const unsigned mode = (cpu.opcode_high & 1) << 2 | cpu.opcode_low >> 6;
  const unsigned reg = (cpu.opcode_high >> 1) & 7;
  const uint16_t destination = decode<D>(cpu, pc, mode << 3 | reg, W);
  if (D == kEaAn || (D == kAnyEa && mode == 1)) {
    // MOVEA: no flags. A byte source copies the four bytes that end at it.
    const int k = 8 + static_cast<int>(reg);
    if constexpr (W == 2) {
      copy_core(cpu.image, destination, source, 2);
      sign_extend_low_word(cpu.image, k);
    } else {
      copy_core(cpu.image, destination, source, 4);
    }
    return pc;
  }
  constexpr bool kRegisters = (S == kEaDn || S == kEaAn) && (D == kEaDn || D == kEaAn);
  if constexpr (kRegisters) {
    cpu.ccr = copy_registers<W>(cpu.image, destination, source).condition_codes();
  } else {
    cpu.ccr = copy_core(cpu.image, destination, source, W).condition_codes();
  }
  return pc;
}

template <int W>
constexpr MoveInstances kMoves = handlers_by_index<kEaClasses * kEaClasses>([](auto i) -> Handler {
  return &move<W, decltype(i)::value / kEaClasses, decltype(i)::value % kEaClasses>;
});

}  // namespace

const MoveInstances kMoveByteInstances = kMoves<1>;
const MoveInstances kMoveWordInstances = kMoves<2>;
const MoveInstances kMoveLongInstances = kMoves<4>;

uint16_t move_byte(Processor& cpu, uint16_t pc) {
  return move<1>(cpu, pc);
}
uint16_t move_long(Processor& cpu, uint16_t pc) {
  return move<4>(cpu, pc);
}
uint16_t move_word(Processor& cpu, uint16_t pc) {
  return move<2>(cpu, pc);
}

uint16_t moveq(Processor& cpu, uint16_t pc) {
  const int8_t value = static_cast<int8_t>(cpu.opcode_low);
  cpu.image.set_reg((cpu.opcode_high >> 1) & 7, static_cast<uint32_t>(static_cast<int32_t>(value)));
  cpu.ccr = result_flags(value < 0, value == 0);
  return pc;
}

}  // namespace ruvo
