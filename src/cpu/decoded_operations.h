#pragma once
// The operations of the decoded instructions: each does what its instruction's handler does,
// with the fields of the instruction's words taken from the entry (the same cores, the same
// order of operand decoding, stores and reads). Each returns the next PC. They keep the
// ConditionCodes as LazyFlags and the registers as HostRegisters, which run_decoded stores into
// the Processor whenever it hands the processor over (the generic operation, the end of a run).
// An operand among the registers is left to the generic operation (see kThroughTheImage).

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "cpu/cores.h"
#include "cpu/decoded.h"
#include "cpu/decoded_operation.h"
#include "cpu/host_registers.h"
#include "cpu/lazy_flags.h"
#include "cpu/operand.h"
#include "cpu/shift_operations.h"

namespace ruvo::decoded {

// The last byte of operand i (0: the first decoded, 1: the second) of class K at width W,
// applying (An)+ and -(An) as decode_as does.
template <int K, int W>
[[gnu::always_inline]] inline uint32_t operand(HostRegisters& r, const DecodedEntry& e, int i) {
  const int n = e.reg[i];
  if constexpr (K == kEaDn || K == kEaAn) {
    return register_last(n);
  } else if constexpr (K == kEaIndirect) {
    return wrap16(r.low<2>(n) + (W - 1));
  } else if constexpr (K == kEaPostincrement) {  // A7 stays even for bytes
    const uint32_t a = r.get(n);
    r.set(n, a + ((W == 1 && n == kA7) ? 2 : W));
    return wrap16(a + W - 1);
  } else if constexpr (K == kEaPredecrement) {
    const uint32_t a = r.get(n) - ((W == 1 && n == kA7) ? 2 : W);
    r.set(n, a);
    return wrap16(a + W - 1);
  } else if constexpr (K == kEaDisplacement) {
    return wrap16(r.low<2>(n) + e.ext[i]);
  } else if constexpr (K == kEaIndexed) {
    return wrap16(r.low<2>(n) + r.low<2>(e.index[i]) + e.ext[i]);
  } else if constexpr (K == kEaPcIndexed) {
    return wrap16(e.ext[i] + r.low<2>(e.index[i]));
  } else {  // absolute, PC-relative, immediate: fixed by the words
    return e.ext[i];
  }
}

// The extension bytes of an operand of class k at width w.
constexpr int extension_bytes(int k, int w) {
  if (k == kEaAbsoluteLong) return 4;
  if (k == kEaImmediate) return w == 4 ? 4 : 2;
  if (k >= kEaDisplacement) return 2;
  return 0;
}

// The PC past an instruction of `length` bytes at pc. Found from pc rather than loaded from
// the entry, so that the next entry's address does not wait for a load. It may be 0x10000,
// which run_decoded takes as 0 (and a pushed one is cut to 16 bits).
template <int length>
[[gnu::always_inline]] inline uint32_t after(uint32_t pc) {
  return pc + length;
}

// The entry still describes the image: its first `length` bytes, or with length 0 all the
// bytes of its mask, are those it was decoded from.
template <int length>
[[gnu::always_inline]] inline bool still_holds(const GameImage& m, uint32_t pc,
                                               const DecodedEntry& e) {
  if constexpr (length == 2 || length == 4) {
    using Word = std::conditional_t<length == 2, uint16_t, uint32_t>;
    Word now, then;
    std::memcpy(&now, &m.bytes[pc], length);
    std::memcpy(&then, &e.bytes, length);
    return now == then;
  } else {
    return ((load_instruction_bytes(m, pc) ^ e.bytes) & e.mask) == 0;
  }
}

inline constexpr bool is_register_class(int k) {
  return k == kEaDn || k == kEaAn;
}

// What an operation returns in place of the next PC when an operand lies among the registers or
// wraps past 0xFFFF: it has changed nothing (registers it updated are put back), and the
// instruction runs as the generic operation, on the image with the registers in it.
inline constexpr uint32_t kThroughTheImage = 0x20000;

// Operand classes that address memory, and those that change their register as they do.
inline constexpr bool is_memory_class(int k) {
  return k != kEaDn && k != kEaAn && k != kEaImmediate;
}
inline constexpr bool updates_register(int k) {
  return k == kEaPostincrement || k == kEaPredecrement;
}

// Register n as an operand of class K had it before its update, put back by undo.
template <int K>
struct Before {
  uint32_t value = 0;
  Before(const HostRegisters& r, int n) {
    if constexpr (updates_register(K)) value = r.get(n);
  }
  void undo(HostRegisters& r, int n) const {
    if constexpr (updates_register(K)) r.set(n, value);
  }
};

// The last byte of memory operand i of class K at width W, or kThroughTheImage where it lies
// among the registers or wraps past 0xFFFF: then the register its mode updated is put back.
template <int K, int W>
[[gnu::always_inline]] inline uint32_t memory_operand(HostRegisters& r, const DecodedEntry& e,
                                                      int i) {
  const Before<K> before(r, e.reg[i]);
  const uint16_t last = operand<K, W>(r, e, i);
  if (outside_the_registers<W>(last)) return last;
  before.undo(r, e.reg[i]);
  return kThroughTheImage;
}

// Register n op= y at W bytes.
template <CoreOp op, int W>
[[gnu::always_inline]] inline LazyFlags combine_into_register(HostRegisters& r, int n, uint32_t y) {
  const Combined c = combine_wide<op, W>(r.low<W>(n), y);
  if constexpr (op != CoreOp::Compare) r.set_low<W>(n, c.result);
  return c.flags;
}

// MOVE and MOVEA.
template <int W, int S, int D>
[[gnu::always_inline]] inline uint32_t move(Processor& cpu, HostRegisters& r, LazyFlags& flags,
                                            const DecodedEntry& e, uint32_t pc) {
  GameImage& m = cpu.image;
  const Before<S> before_source(r, e.reg[0]);
  const uint16_t s = operand<S, W>(r, e, 0);
  const Before<D> before_destination(r, e.reg[1]);
  const uint16_t d = operand<D, W>(r, e, 1);
  if ((is_memory_class(S) && !outside_the_registers<W>(s)) ||
      (is_memory_class(D) && !outside_the_registers<W>(d))) {
    before_destination.undo(r, e.reg[1]);
    before_source.undo(r, e.reg[0]);
    return kThroughTheImage;
  }
  uint32_t v;
  if constexpr (is_register_class(S)) {
    v = r.low<W>(e.reg[0]);
  } else if constexpr (is_register_class(D)) {
    v = load_wide<W>(m, static_cast<uint16_t>(s - (W - 1)));
  } else {  // memory to memory: copy_core finds its own wide path
    flags = copy_core(m, d, s, W);
    return after<2 + extension_bytes(S, W) + extension_bytes(D, W)>(pc);
  }
  if constexpr (D == kEaAn) {  // MOVEA: no flags
    r.set(e.reg[1], W == 2 ? static_cast<uint32_t>(static_cast<int16_t>(v)) : v);
  } else {
    if constexpr (D == kEaDn) {
      r.set_low<W>(e.reg[1], v);
    } else {
      store_wide<W>(m, static_cast<uint16_t>(d - (W - 1)), v);
    }
    flags = LazyFlags::of_result<W>(v);
  }
  return after<2 + extension_bytes(S, W) + extension_bytes(D, W)>(pc);
}

// Dn (operand 1) op= <ea> (operand 0). A register operand may also be the destination: the
// decoder then swaps the two.
template <CoreOp op, int W, int K>
[[gnu::always_inline]] inline uint32_t to_register(Processor& cpu, HostRegisters& r,
                                                   LazyFlags& flags, const DecodedEntry& e,
                                                   uint32_t pc) {
  const int n = e.reg[1];
  uint32_t y;
  if constexpr (is_register_class(K)) {
    y = r.low<W>(e.reg[0]);
  } else if constexpr (K == kEaImmediate) {
    y = e.value;
  } else {
    const uint32_t s = memory_operand<K, W>(r, e, 0);
    if (s == kThroughTheImage) return kThroughTheImage;
    y = load_wide<W>(cpu.image, static_cast<uint16_t>(s - (W - 1)));
  }
  flags = combine_into_register<op, W>(r, n, y);
  return after<2 + extension_bytes(K, W)>(pc);
}

// <ea> (operand 0) op= Dn (operand 1).
template <CoreOp op, int W, int K>
[[gnu::always_inline]] inline uint32_t to_memory(Processor& cpu, HostRegisters& r, LazyFlags& flags,
                                                 const DecodedEntry& e, uint32_t pc) {
  const uint32_t d = memory_operand<K, W>(r, e, 0);
  if (d == kThroughTheImage) return kThroughTheImage;
  flags = core_wide<op, W>(cpu.image, d, r.low<W>(e.reg[1]));
  return after<2 + extension_bytes(K, W)>(pc);
}

// <ea> (operand 1) op= the immediate (operand 0, read from the image: a destination may
// overlap it).
template <CoreOp op, int W, int K>
[[gnu::always_inline]] inline uint32_t immediate(Processor& cpu, HostRegisters& r, LazyFlags& flags,
                                                 const DecodedEntry& e, uint32_t pc) {
  if constexpr (K == kEaDn) {
    flags = combine_into_register<op, W>(r, e.reg[1], e.value);
  } else {
    const uint32_t d = memory_operand<K, W>(r, e, 1);
    if (d == kThroughTheImage) return kThroughTheImage;
    flags = core<op>(cpu.image, d, e.ext[0], W);
  }
  return after<2 + extension_bytes(kEaImmediate, W) + extension_bytes(K, W)>(pc);
}

// ADDQ (S 0) and SUBQ (S 1) to operand 1; to an address register all 32 bits, no flags.
template <int S, int W, int K>
[[gnu::always_inline]] inline uint32_t quick(Processor& cpu, HostRegisters& r, LazyFlags& flags,
                                             const DecodedEntry& e, uint32_t pc) {
  constexpr CoreOp op = S ? CoreOp::Subtract : CoreOp::Add;
  if constexpr (K == kEaAn) {
    const uint32_t v = r.get(e.reg[1]);
    r.set(e.reg[1], S ? v - e.value : v + e.value);
  } else if constexpr (K == kEaDn) {
    flags = combine_into_register<op, W>(r, e.reg[1], e.value);
  } else {
    const uint32_t d = memory_operand<K, W>(r, e, 1);
    if (d == kThroughTheImage) return kThroughTheImage;
    flags = core_wide<op, W>(cpu.image, d, e.value);
  }
  return after<2 + extension_bytes(K, W)>(pc);
}

template <int W, int K>
[[gnu::always_inline]] inline uint32_t clear(Processor& cpu, HostRegisters& r, LazyFlags& flags,
                                             const DecodedEntry& e, uint32_t pc) {
  if constexpr (K == kEaDn) {
    r.set_low<W>(e.reg[1], 0);
  } else {
    const uint32_t last = memory_operand<K, W>(r, e, 1);
    if (last == kThroughTheImage) return kThroughTheImage;
    store_wide<W>(cpu.image, static_cast<uint16_t>(last - (W - 1)), 0);
  }
  flags = LazyFlags::of_bits(false, true);
  return after<2 + extension_bytes(K, W)>(pc);
}

template <int W, int K>
[[gnu::always_inline]] inline uint32_t test(Processor& cpu, HostRegisters& r, LazyFlags& flags,
                                            const DecodedEntry& e, uint32_t pc) {
  uint32_t v;
  if constexpr (is_register_class(K)) {
    v = r.low<W>(e.reg[1]);
  } else {
    const uint32_t last = memory_operand<K, W>(r, e, 1);
    if (last == kThroughTheImage) return kThroughTheImage;
    v = load_wide<W>(cpu.image, static_cast<uint16_t>(last - (W - 1)));
  }
  flags = LazyFlags::of_result<W>(v);
  return after<2 + extension_bytes(K, W)>(pc);
}

// LEA into operand 1's register: (An) gives all 32 bits, the other modes their 16-bit address.
template <int K>
[[gnu::always_inline]] inline uint32_t lea(HostRegisters& r, const DecodedEntry& e, uint32_t pc) {
  if constexpr (K == kEaIndirect) {
    r.set(e.reg[1], r.get(e.reg[0]));
  } else {
    r.set(e.reg[1], static_cast<uint16_t>(operand<K, 4>(r, e, 0) - 3));
  }
  return after<2 + extension_bytes(K, 4)>(pc);
}

// EXT.W (W 2: the low byte into the low word) and EXT.L (W 4: the low word into all 32 bits)
// of operand 0's register; the flags are those of the part extended.
template <int W>
[[gnu::always_inline]] inline uint32_t ext(HostRegisters& r, LazyFlags& flags,
                                           const DecodedEntry& e, uint32_t pc) {
  const int n = e.reg[0];
  if constexpr (W == 4) {
    const uint16_t low = static_cast<uint16_t>(r.low<2>(n));
    r.set(n, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(low))));
    flags = LazyFlags::of_result<2>(low);
  } else {
    const uint8_t low = static_cast<uint8_t>(r.low<1>(n));
    r.set_low<2>(n, static_cast<uint16_t>(static_cast<int8_t>(low)));
    flags = LazyFlags::of_result<1>(low);
  }
  return after<2>(pc);
}

// A register shift or rotate of operand 0's register at width W by the count of its opcode
// (1-8, in e.value).
template <Shift kind, int W>
[[gnu::always_inline]] inline uint32_t shift_register(HostRegisters& r, LazyFlags& flags,
                                                      const DecodedEntry& e, uint32_t pc) {
  const int n = e.reg[0];
  const Shifted s = shift<kind, 8 * W>(r.low<W>(n), e.value);
  r.set_low<W>(n, s.value);
  flags = LazyFlags::of_result<W>(s.value, s.carry);
  return after<2>(pc);
}

[[gnu::always_inline]] inline uint32_t moveq(HostRegisters& r, LazyFlags& flags,
                                             const DecodedEntry& e, uint32_t pc) {
  r.set(e.reg[1], e.value);
  flags = LazyFlags::of_result<4>(e.value);
  return after<2>(pc);
}

// Bcc of `length` bytes (2: 8-bit displacement, 4: 16-bit) on condition c.
template <int length, int c>
[[gnu::always_inline]] inline uint32_t bcc(const LazyFlags& flags, const DecodedEntry& e,
                                           uint32_t pc) {
  return flags.holds<c>() ? e.target : after<length>(pc);
}

// DBcc on condition c (DBRA: condition F).
template <int c>
[[gnu::always_inline]] inline uint32_t dbcc(HostRegisters& r, const LazyFlags& flags,
                                            const DecodedEntry& e, uint32_t pc) {
  if (flags.holds<c>()) return after<4>(pc);
  const int n = e.reg[0];
  const uint16_t count = static_cast<uint16_t>(r.low<2>(n) - 1);
  r.set_low<2>(n, count);
  return count == 0xFFFF ? after<4>(pc) : e.target;
}

// The stack of the calls and returns, where it lies above the registers (else they run as
// the generic operation).
inline bool stack_outside_the_registers(uint32_t a7, int bytes) {
  const uint16_t a = static_cast<uint16_t>(a7);
  return a >= kProgramBase && a <= 0x10000 - bytes;
}

// A call's push of its return address: a long with a high word of 0, as push_return.
inline void push_return(Processor& cpu, HostRegisters& r, uint16_t return_address) {
  const uint32_t a7 = r.get(kA7) - 4;
  r.set(kA7, a7);
  store_wide<4>(cpu.image, static_cast<uint16_t>(a7), return_address);
}

// RTS: the low word of the long popped.
inline uint32_t rts(Processor& cpu, HostRegisters& r) {
  const uint32_t a7 = r.get(kA7);
  if (!stack_outside_the_registers(a7, 4)) return kThroughTheImage;
  r.set(kA7, a7 + 4);
  return static_cast<uint16_t>(load_wide<4>(cpu.image, static_cast<uint16_t>(a7)));
}

[[gnu::always_inline]] inline uint32_t bsr_short(Processor& cpu, HostRegisters& r,
                                                 const DecodedEntry& e, uint32_t pc) {
  if (!stack_outside_the_registers(r.get(kA7) - 4, 4)) return kThroughTheImage;
  push_return(cpu, r, static_cast<uint16_t>(after<2>(pc)));
  return e.target;
}

// BSR with a 16-bit displacement: the push comes first and may overwrite the displacement,
// so the word is read after it.
[[gnu::always_inline]] inline uint32_t bsr_word(Processor& cpu, HostRegisters& r, uint32_t pc) {
  if (!stack_outside_the_registers(r.get(kA7) - 4, 4)) return kThroughTheImage;
  push_return(cpu, r, static_cast<uint16_t>(after<4>(pc)));
  const uint16_t word = static_cast<uint16_t>(pc + 2);
  return static_cast<uint16_t>(word + static_cast<int16_t>(cpu.image.read16(word)));
}

// A compact call: its push, and the table's word, read after the push.
[[gnu::always_inline]] inline uint32_t compact_call(Processor& cpu, HostRegisters& r,
                                                    const DecodedEntry& e, uint32_t pc) {
  const CallParameters& calls = cpu.calls;
  const bool common = e.value < calls.CallThreshold;
  const uint16_t entry = static_cast<uint16_t>(calls.CallTableBase + 2 * (0x7FF - e.value));
  const bool pushes = common || !e.aux;
  if ((pushes && !stack_outside_the_registers(r.get(kA7) - 4, 4)) ||
      (!common && !stack_outside_the_registers(entry, 2))) {
    return kThroughTheImage;
  }
  if (pushes) push_return(cpu, r, static_cast<uint16_t>(after<2>(pc)));
  if (common) return calls.CallCommonTarget;
  return static_cast<uint16_t>(entry + static_cast<int16_t>(cpu.image.read16(entry)));
}

}  // namespace ruvo::decoded

namespace ruvo::decoded {

// The bytes of an instance of a family.
constexpr int instruction_length(const DecodedOperation& op) {
  switch (op.kind) {
    case OperationKind::Move:
      return 2 + extension_bytes(op.first, op.width) + extension_bytes(op.second, op.width);
    case OperationKind::Immediate:
      return 2 + extension_bytes(kEaImmediate, op.width) + extension_bytes(op.first, op.width);
    case OperationKind::Lea:
      return 2 + extension_bytes(op.first, 4);
    default:
      return 2 + extension_bytes(op.first, op.width);
  }
}

// The bytes an operation's entry is checked on: 2 or 4, or 0 for all that it was decoded from.
constexpr int checked_bytes(const DecodedOperation& op) {
  using K = OperationKind;
  if (op.pairing != Pairing::Single) return 0;
  if (is_family(op.kind)) {
    const int length = instruction_length(op);
    return length == 2 || length == 4 ? length : 0;
  }
  switch (op.kind) {
    case K::Bra:
      return 0;
    case K::Bcc:
      return op.width;
    case K::Dbcc:
      return 4;
    default:
      return 2;
  }
}

// Whether the operation always goes on to the instruction after it.
constexpr bool goes_on(const DecodedOperation& op) {
  using K = OperationKind;
  switch (op.kind) {
    case K::Bra:
    case K::Bsr:
    case K::Rts:
    case K::CompactCall:
    case K::Bcc:
    case K::Dbcc:
      return false;
    default:
      return true;
  }
}

// The operation may return kThroughTheImage: it reaches memory, or the stack.
constexpr bool may_run_through_the_image(const DecodedOperation& op) {
  using K = OperationKind;
  switch (op.kind) {
    case K::Move:
      return is_memory_class(op.first) || is_memory_class(op.second);
    case K::ToRegister:
    case K::Immediate:
    case K::Quick:
    case K::Clear:
    case K::Test:
      return is_memory_class(op.first);
    case K::ToMemory:
    case K::Bsr:
    case K::Rts:
    case K::CompactCall:
      return true;
    default:
      return false;
  }
}

// Runs an operation's instruction (a paired one's first) and gives its next PC, or
// kThroughTheImage.
template <DecodedOperation op>
[[gnu::always_inline]] inline uint32_t run(Processor& cpu, HostRegisters& regs, LazyFlags& flags,
                                           const DecodedEntry& e, uint32_t pc) {
  using K = OperationKind;
  constexpr int W = op.width, k = op.first, second = op.second;
  constexpr auto core = static_cast<CoreOp>(second < 0 ? 0 : second);
  if constexpr (op.kind == K::Move) {
    return move<W, k, second>(cpu, regs, flags, e, pc);
  } else if constexpr (op.kind == K::ToRegister) {
    return to_register<core, W, k>(cpu, regs, flags, e, pc);
  } else if constexpr (op.kind == K::ToMemory) {
    return to_memory<core, W, k>(cpu, regs, flags, e, pc);
  } else if constexpr (op.kind == K::Immediate) {
    return immediate<core, W, k>(cpu, regs, flags, e, pc);
  } else if constexpr (op.kind == K::Quick || op.kind == K::QuickToAddress) {
    return quick<second, W, k>(cpu, regs, flags, e, pc);
  } else if constexpr (op.kind == K::Clear) {
    return clear<W, k>(cpu, regs, flags, e, pc);
  } else if constexpr (op.kind == K::Test) {
    return test<W, k>(cpu, regs, flags, e, pc);
  } else if constexpr (op.kind == K::Lea) {
    return lea<k>(regs, e, pc);
  } else if constexpr (op.kind == K::NoOperation) {
    return after<2>(pc);
  } else if constexpr (op.kind == K::Moveq) {
    return moveq(regs, flags, e, pc);
  } else if constexpr (op.kind == K::Ext) {
    return ext<W>(regs, flags, e, pc);
  } else if constexpr (op.kind == K::Bra) {
    return e.target;
  } else if constexpr (op.kind == K::Bsr && W == 2) {
    return bsr_short(cpu, regs, e, pc);
  } else if constexpr (op.kind == K::Bsr) {
    return bsr_word(cpu, regs, pc);
  } else if constexpr (op.kind == K::Rts) {
    return rts(cpu, regs);
  } else if constexpr (op.kind == K::CompactCall) {
    return compact_call(cpu, regs, e, pc);
  } else if constexpr (op.kind == K::Bcc) {
    return bcc<W, second>(flags, e, pc);
  } else if constexpr (op.kind == K::Dbcc) {
    return dbcc<second>(regs, flags, e, pc);
  } else if constexpr (op.kind == K::Shift) {
    return shift_register<static_cast<Shift>(second), W>(regs, flags, e, pc);
  } else {
    return pc;  // the generic operation runs the handler instead
  }
}

}  // namespace ruvo::decoded
