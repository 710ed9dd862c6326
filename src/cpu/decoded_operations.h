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

// The extension bytes of an operand of class K at width W.
template <int K, int W>
constexpr int extension_bytes() {
  if constexpr (K == kEaAbsoluteLong) return 4;
  if constexpr (K == kEaImmediate) return W == 4 ? 4 : 2;
  if constexpr (K >= kEaDisplacement) return 2;
  return 0;
}

// The PC past an instruction of `length` bytes at pc. Found from pc rather than loaded from
// the entry, so that the next entry's address does not wait for a load. It may be 0x10000,
// which run_decoded takes as 0 (and a pushed one is cut to 16 bits).
template <int length>
[[gnu::always_inline]] inline uint32_t after(uint32_t pc) {
  return pc + length;
}

// The length of an instance of a family (see DecodedFamily).
template <int family, int W, int K1, int K2>
constexpr int instruction_length() {
  if constexpr (family == kFamilyMove) {
    return 2 + extension_bytes<K1, W>() + extension_bytes<K2, W>();
  } else if constexpr (family == kFamilyImmediate) {
    return 2 + extension_bytes<kEaImmediate, W>() + extension_bytes<K1, W>();
  } else if constexpr (family == kFamilyLea) {
    return 2 + extension_bytes<K1, 4>();
  } else {
    return 2 + extension_bytes<K1, W>();
  }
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

// The bytes an operation's entry is checked on: its length where that is 2 or 4, else all.
template <int family, int W, int K1, int K2>
constexpr int checked_bytes() {
  if constexpr (family < 0) {
    return W;
  } else {
    constexpr int length = instruction_length<family, W, K1, K2>();
    return length == 2 || length == 4 ? length : 0;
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

// The operation of a family and classes (see RUVO_DECODED_OPERATIONS) may return
// kThroughTheImage: it reaches memory, or the stack.
constexpr bool may_run_through_the_image(int family, int k1, int k2) {
  switch (family) {
    case kFamilyMove:
      return is_memory_class(k1) || is_memory_class(k2);
    case kFamilyToRegister:
    case kFamilyImmediate:
    case kFamilyQuick:
    case kFamilyClear:
    case kFamilyTest:
      return is_memory_class(k1);
    case kFamilyToMemory:
    case kNoFamilyStack:
      return true;
    default:
      return false;
  }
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
    return after<2 + extension_bytes<S, W>() + extension_bytes<D, W>()>(pc);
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
  return after<2 + extension_bytes<S, W>() + extension_bytes<D, W>()>(pc);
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
  return after<2 + extension_bytes<K, W>()>(pc);
}

// <ea> (operand 0) op= Dn (operand 1).
template <CoreOp op, int W, int K>
[[gnu::always_inline]] inline uint32_t to_memory(Processor& cpu, HostRegisters& r, LazyFlags& flags,
                                                 const DecodedEntry& e, uint32_t pc) {
  const uint32_t d = memory_operand<K, W>(r, e, 0);
  if (d == kThroughTheImage) return kThroughTheImage;
  flags = core_wide<op, W>(cpu.image, d, r.low<W>(e.reg[1]));
  return after<2 + extension_bytes<K, W>()>(pc);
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
  return after<2 + extension_bytes<kEaImmediate, W>() + extension_bytes<K, W>()>(pc);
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
  return after<2 + extension_bytes<K, W>()>(pc);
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
  return after<2 + extension_bytes<K, W>()>(pc);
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
  return after<2 + extension_bytes<K, W>()>(pc);
}

// LEA into operand 1's register: (An) gives all 32 bits, the other modes their 16-bit address.
template <int K>
[[gnu::always_inline]] inline uint32_t lea(HostRegisters& r, const DecodedEntry& e, uint32_t pc) {
  if constexpr (K == kEaIndirect) {
    r.set(e.reg[1], r.get(e.reg[0]));
  } else {
    r.set(e.reg[1], static_cast<uint16_t>(operand<K, 4>(r, e, 0) - 3));
  }
  return after<2 + extension_bytes<K, 4>()>(pc);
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

// The decoded operations besides the generic one (which calls the OpcodeTable's handler):
// X(name, family or kNoFamily, kNoFamilyGoesOn or kNoFamilyStack, width, class or -1, class or
// CoreOp or -1, the expression that runs it and gives the next PC, with `cpu`, `regs` (the
// HostRegisters), `flags` (the LazyFlags), `e` and `pc` in scope). For the operations of no family
// the width column holds the bytes the entry is checked on (0: all that it was decoded from). The
// families' lists below name the instances that have an operation of their own; the others run as
// the generic one.
// clang-format off
#define RUVO_DECODED_SIMPLE(X)                                                                                   \
  X(NoOperation, kNoFamilyGoesOn, 2, -1, -1, decoded::after<2>(pc))                                              \
  X(Moveq, kNoFamilyGoesOn, 2, -1, -1, decoded::moveq(regs, flags, *e, pc))                                       \
  X(ExtWord, kNoFamilyGoesOn, 2, -1, -1, decoded::ext<2>(regs, flags, *e, pc))                                    \
  X(ExtLong, kNoFamilyGoesOn, 2, -1, -1, decoded::ext<4>(regs, flags, *e, pc))                                       \
  X(Bra, kNoFamily, 0, -1, -1, e->target)                                                                        \
  X(BsrShort, kNoFamilyStack, 2, -1, -1, decoded::bsr_short(cpu, regs, *e, pc)) \
  X(BsrWord, kNoFamilyStack, 2, -1, -1, decoded::bsr_word(cpu, regs, pc))                                                   \
  X(Rts, kNoFamilyStack, 2, -1, -1, decoded::rts(cpu, regs))                                                                  \
  X(CompactCall, kNoFamilyStack, 2, -1, -1, decoded::compact_call(cpu, regs, *e, pc))                                       \
  X(QuickToAddressAdd, kNoFamilyGoesOn, 2, -1, -1, (decoded::quick<0, 4, kEaAn>(cpu, regs, flags, *e, pc)))            \
  X(QuickToAddressSub, kNoFamilyGoesOn, 2, -1, -1, (decoded::quick<1, 4, kEaAn>(cpu, regs, flags, *e, pc)))

// Bcc by condition (2-15: 0 and 1 are BRA and BSR) and DBcc by condition (1 is DBRA).
#define RUVO_BCC(X, c)                                                        \
  X(BccShort##c, kNoFamily, 2, -1, -1, (decoded::bcc<2, c>(flags, *e, pc))) \
  X(BccWord##c, kNoFamily, 4, -1, -1, (decoded::bcc<4, c>(flags, *e, pc)))
#define RUVO_DBCC(X, c) X(Dbcc##c, kNoFamily, 4, -1, -1, (decoded::dbcc<c>(regs, flags, *e, pc)))
#define RUVO_EACH_BRANCH_CONDITION(F, X)                                       \
  F(X, 2) F(X, 3) F(X, 4) F(X, 5) F(X, 6) F(X, 7) F(X, 8) F(X, 9) F(X, 10) \
  F(X, 11) F(X, 12) F(X, 13) F(X, 14) F(X, 15)
#define RUVO_EACH_CONDITION(F, X) F(X, 0) F(X, 1) RUVO_EACH_BRANCH_CONDITION(F, X)

// The register shifts by a count in the opcode: F(X, W, kind) for each Shift.
#define RUVO_EACH_SHIFT(F, X, W) F(X, W, Asr) F(X, W, Lsl) F(X, W, Lsr) F(X, W, Ror) F(X, W, Rol)
#define RUVO_SHIFT(X, W, Kind)                   \
  X(Shift##Kind##W, kNoFamilyGoesOn, 2, -1, -1, \
    (decoded::shift_register<Shift::Kind, W>(regs, flags, *e, pc)))
#define RUVO_SHIFTS_OF_WIDTH(X, W, unused) RUVO_EACH_SHIFT(RUVO_SHIFT, X, W)

// Instances by width: F(X, W, ...) for the widths 1, 2, 4.
#define RUVO_EACH_WIDTH(F, X, ...) F(X, 1, __VA_ARGS__) F(X, 2, __VA_ARGS__) F(X, 4, __VA_ARGS__)

#define RUVO_MOVE(X, W, S, D) \
  X(Move##W##S##D, kFamilyMove, W, kEa##S, kEa##D, (decoded::move<W, kEa##S, kEa##D>(cpu, regs, flags, *e, pc)))
// MOVE to a memory destination from the common sources.
#define RUVO_MOVE_TO(X, W, D)       \
  RUVO_MOVE(X, W, Dn, D)            \
  RUVO_MOVE(X, W, An, D)            \
  RUVO_MOVE(X, W, Immediate, D)     \
  RUVO_MOVE(X, W, Indirect, D)      \
  RUVO_MOVE(X, W, Postincrement, D) \
  RUVO_MOVE(X, W, Displacement, D)
// MOVE to a data register from every source, and to memory.
#define RUVO_MOVES_OF_WIDTH(X, W, unused) \
  RUVO_MOVE(X, W, Dn, Dn)                 \
  RUVO_MOVE(X, W, An, Dn)                 \
  RUVO_MOVE(X, W, Immediate, Dn)          \
  RUVO_MOVE(X, W, Indirect, Dn)           \
  RUVO_MOVE(X, W, Postincrement, Dn)      \
  RUVO_MOVE(X, W, Predecrement, Dn)       \
  RUVO_MOVE(X, W, Displacement, Dn)       \
  RUVO_MOVE(X, W, Indexed, Dn)            \
  RUVO_MOVE(X, W, AbsoluteWord, Dn)       \
  RUVO_MOVE(X, W, AbsoluteLong, Dn)       \
  RUVO_MOVE(X, W, PcDisplacement, Dn)     \
  RUVO_MOVE(X, W, PcIndexed, Dn)          \
  RUVO_MOVE_TO(X, W, Indirect)            \
  RUVO_MOVE_TO(X, W, Postincrement)       \
  RUVO_MOVE_TO(X, W, Predecrement)        \
  RUVO_MOVE_TO(X, W, Displacement)        \
  RUVO_MOVE_TO(X, W, AbsoluteWord)
// MOVEA: words and longs.
#define RUVO_MOVEA(X, W)              \
  RUVO_MOVE(X, W, Dn, An)             \
  RUVO_MOVE(X, W, An, An)             \
  RUVO_MOVE(X, W, Immediate, An)      \
  RUVO_MOVE(X, W, Postincrement, An)  \
  RUVO_MOVE(X, W, Displacement, An)   \
  RUVO_MOVE(X, W, AbsoluteWord, An)   \
  RUVO_MOVE(X, W, PcDisplacement, An)

#define RUVO_ALU(X, W, Family, OpName, K, function)                                     \
  X(Family##OpName##W##K, kFamily##Family, W, kEa##K, static_cast<int>(CoreOp::OpName), \
    (decoded::function<CoreOp::OpName, W, kEa##K>(cpu, regs, flags, *e, pc)))
#define RUVO_TO_REGISTER(X, W, OpName)                            \
  RUVO_ALU(X, W, ToRegister, OpName, Dn, to_register)             \
  RUVO_ALU(X, W, ToRegister, OpName, An, to_register)             \
  RUVO_ALU(X, W, ToRegister, OpName, Immediate, to_register)      \
  RUVO_ALU(X, W, ToRegister, OpName, Indirect, to_register)       \
  RUVO_ALU(X, W, ToRegister, OpName, Postincrement, to_register)  \
  RUVO_ALU(X, W, ToRegister, OpName, Displacement, to_register)   \
  RUVO_ALU(X, W, ToRegister, OpName, Indexed, to_register)        \
  RUVO_ALU(X, W, ToRegister, OpName, AbsoluteWord, to_register)   \
  RUVO_ALU(X, W, ToRegister, OpName, PcDisplacement, to_register)
#define RUVO_TO_MEMORY(X, W, OpName)                         \
  RUVO_ALU(X, W, ToMemory, OpName, Indirect, to_memory)      \
  RUVO_ALU(X, W, ToMemory, OpName, Postincrement, to_memory) \
  RUVO_ALU(X, W, ToMemory, OpName, Displacement, to_memory)  \
  RUVO_ALU(X, W, ToMemory, OpName, AbsoluteWord, to_memory)
#define RUVO_IMMEDIATE(X, W, OpName)                          \
  RUVO_ALU(X, W, Immediate, OpName, Dn, immediate)            \
  RUVO_ALU(X, W, Immediate, OpName, Indirect, immediate)      \
  RUVO_ALU(X, W, Immediate, OpName, Postincrement, immediate) \
  RUVO_ALU(X, W, Immediate, OpName, Displacement, immediate)  \
  RUVO_ALU(X, W, Immediate, OpName, AbsoluteWord, immediate)
// EOR to a register is EOR Dn,Dn (the decoder swaps the operands); CMP has no memory destination.
#define RUVO_ALU_OF_WIDTH(X, W, unused)            \
  RUVO_TO_REGISTER(X, W, Add)                      \
  RUVO_TO_REGISTER(X, W, Subtract)                 \
  RUVO_TO_REGISTER(X, W, Compare)                  \
  RUVO_TO_REGISTER(X, W, And)                      \
  RUVO_TO_REGISTER(X, W, Or)                       \
  RUVO_ALU(X, W, ToRegister, Eor, Dn, to_register) \
  RUVO_ALU(X, W, ToRegister, Eor, An, to_register) \
  RUVO_TO_MEMORY(X, W, Add)                        \
  RUVO_TO_MEMORY(X, W, Subtract)                   \
  RUVO_TO_MEMORY(X, W, And)                        \
  RUVO_TO_MEMORY(X, W, Or)                         \
  RUVO_TO_MEMORY(X, W, Eor)                        \
  RUVO_IMMEDIATE(X, W, Add)                        \
  RUVO_IMMEDIATE(X, W, Subtract)                   \
  RUVO_IMMEDIATE(X, W, Compare)                    \
  RUVO_IMMEDIATE(X, W, And)                        \
  RUVO_IMMEDIATE(X, W, Or)                         \
  RUVO_IMMEDIATE(X, W, Eor)

#define RUVO_QUICK(X, W, S, K) \
  X(Quick##S##W##K, kFamilyQuick, W, kEa##K, S, (decoded::quick<S, W, kEa##K>(cpu, regs, flags, *e, pc)))
#define RUVO_ONE_OPERAND(X, W, Name, Family, function, K) \
  X(Name##W##K, kFamily##Family, W, kEa##K, -1, (decoded::function<W, kEa##K>(cpu, regs, flags, *e, pc)))
// ADDQ (0) and SUBQ (1) to a data register or memory, CLR, the compact TST.
#define RUVO_ONE_OPERAND_OF_WIDTH(X, W, unused)              \
  RUVO_QUICK(X, W, 0, Dn)                                    \
  RUVO_QUICK(X, W, 0, Indirect)                              \
  RUVO_QUICK(X, W, 0, Postincrement)                         \
  RUVO_QUICK(X, W, 0, Displacement)                          \
  RUVO_QUICK(X, W, 0, AbsoluteWord)                          \
  RUVO_QUICK(X, W, 1, Dn)                                    \
  RUVO_QUICK(X, W, 1, Indirect)                              \
  RUVO_QUICK(X, W, 1, Postincrement)                         \
  RUVO_QUICK(X, W, 1, Displacement)                          \
  RUVO_QUICK(X, W, 1, AbsoluteWord)                          \
  RUVO_ONE_OPERAND(X, W, Clear, Clear, clear, Dn)            \
  RUVO_ONE_OPERAND(X, W, Clear, Clear, clear, Indirect)      \
  RUVO_ONE_OPERAND(X, W, Clear, Clear, clear, Postincrement) \
  RUVO_ONE_OPERAND(X, W, Clear, Clear, clear, Predecrement)  \
  RUVO_ONE_OPERAND(X, W, Clear, Clear, clear, Displacement)  \
  RUVO_ONE_OPERAND(X, W, Clear, Clear, clear, AbsoluteWord)  \
  RUVO_ONE_OPERAND(X, W, Test, Test, test, Dn)               \
  RUVO_ONE_OPERAND(X, W, Test, Test, test, An)               \
  RUVO_ONE_OPERAND(X, W, Test, Test, test, Indirect)         \
  RUVO_ONE_OPERAND(X, W, Test, Test, test, Postincrement)    \
  RUVO_ONE_OPERAND(X, W, Test, Test, test, Displacement)     \
  RUVO_ONE_OPERAND(X, W, Test, Test, test, AbsoluteWord)

#define RUVO_LEA(X, K) X(Lea##K, kFamilyLea, 4, kEa##K, -1, (decoded::lea<kEa##K>(regs, *e, pc)))

#define RUVO_DECODED_OPERATIONS(X)                 \
  RUVO_DECODED_SIMPLE(X)                           \
  RUVO_EACH_BRANCH_CONDITION(RUVO_BCC, X)          \
  RUVO_EACH_CONDITION(RUVO_DBCC, X)                \
  RUVO_EACH_WIDTH(RUVO_SHIFTS_OF_WIDTH, X, 0)      \
  RUVO_EACH_WIDTH(RUVO_MOVES_OF_WIDTH, X, 0)       \
  RUVO_MOVEA(X, 2)                                 \
  RUVO_MOVEA(X, 4)                                 \
  RUVO_EACH_WIDTH(RUVO_ALU_OF_WIDTH, X, 0)         \
  RUVO_EACH_WIDTH(RUVO_ONE_OPERAND_OF_WIDTH, X, 0) \
  RUVO_LEA(X, Indirect)                            \
  RUVO_LEA(X, Displacement)                        \
  RUVO_LEA(X, Indexed)                             \
  RUVO_LEA(X, AbsoluteWord)                        \
  RUVO_LEA(X, AbsoluteLong)                        \
  RUVO_LEA(X, PcDisplacement)                      \
  RUVO_LEA(X, PcIndexed)

// Compares and tests of the common classes fused with the Bcc.s that follows them, on the
// unsigned and equality conditions (2-7): one entry runs both, checked on the bytes of both.
// X(name, family, width, class, CoreOp or -1, the compare's expression, the compare's own
// operation, condition).
#define RUVO_FUSED_CONDITIONS(F, ...) \
  F(2, __VA_ARGS__) F(3, __VA_ARGS__) F(4, __VA_ARGS__) F(5, __VA_ARGS__) F(6, __VA_ARGS__) F(7, __VA_ARGS__)
#define RUVO_FUSED_ONE(c, X, name, family, W, K1, K2, expression) \
  X(name##Bcc##c, family, W, K1, K2, expression, name, c)
#define RUVO_FUSED(X, name, family, W, K1, K2, expression) \
  RUVO_FUSED_CONDITIONS(RUVO_FUSED_ONE, X, name, family, W, K1, K2, expression)
#define RUVO_FUSED_ALU(X, W, Family, K, function)                                                  \
  RUVO_FUSED(X, Family##Compare##W##K, kFamily##Family, W, kEa##K, static_cast<int>(CoreOp::Compare), \
             (decoded::function<CoreOp::Compare, W, kEa##K>(cpu, regs, flags, *e, pc)))
#define RUVO_FUSED_TEST(X, W, K) \
  RUVO_FUSED(X, Test##W##K, kFamilyTest, W, kEa##K, -1, (decoded::test<W, kEa##K>(cpu, regs, flags, *e, pc)))
#define RUVO_FUSED_OF_WIDTH(X, W, unused)                      \
  RUVO_FUSED_ALU(X, W, ToRegister, Dn, to_register)            \
  RUVO_FUSED_ALU(X, W, ToRegister, Indirect, to_register)      \
  RUVO_FUSED_ALU(X, W, ToRegister, Postincrement, to_register) \
  RUVO_FUSED_ALU(X, W, ToRegister, Displacement, to_register)  \
  RUVO_FUSED_ALU(X, W, Immediate, Dn, immediate)               \
  RUVO_FUSED_TEST(X, W, Dn)                                    \
  RUVO_FUSED_TEST(X, W, Displacement)
#define RUVO_FUSED_OPERATIONS(X) RUVO_EACH_WIDTH(RUVO_FUSED_OF_WIDTH, X, 0)

// ADDQ and SUBQ to a register fused with the DBRA that follows them (the end of a counted
// loop): one entry runs both, checked on the bytes of both. X(name, family, width, class, -1,
// the quick's expression, the quick's own operation).
#define RUVO_LOOP_QUICK(X, S, W, K) \
  X(Quick##S##W##K##Dbra, kFamilyQuick, W, kEa##K, S, (decoded::quick<S, W, kEa##K>(cpu, regs, flags, *e, pc)), Quick##S##W##K)
#define RUVO_LOOP_OPERATIONS(X)                                                                             \
  X(QuickToAddressAddDbra, kNoFamilyGoesOn, 2, -1, -1, (decoded::quick<0, 4, kEaAn>(cpu, regs, flags, *e, pc)), \
    QuickToAddressAdd)                                                                                      \
  X(QuickToAddressSubDbra, kNoFamilyGoesOn, 2, -1, -1, (decoded::quick<1, 4, kEaAn>(cpu, regs, flags, *e, pc)), \
    QuickToAddressSub)                                                                                      \
  RUVO_LOOP_QUICK(X, 0, 1, Dn) RUVO_LOOP_QUICK(X, 0, 2, Dn) RUVO_LOOP_QUICK(X, 0, 4, Dn)                    \
  RUVO_LOOP_QUICK(X, 1, 1, Dn) RUVO_LOOP_QUICK(X, 1, 2, Dn) RUVO_LOOP_QUICK(X, 1, 4, Dn)
// clang-format on

namespace ruvo {

// The operations' indices in the label table: the single ones, then the fused ones.
enum DecodedOperation : int {
  kOperationGeneric,
#define RUVO_OPERATION_INDEX(name, family, w, k1, k2, expression) kOperation##name,
  RUVO_DECODED_OPERATIONS(RUVO_OPERATION_INDEX)
#undef RUVO_OPERATION_INDEX
#define RUVO_FUSED_INDEX(name, family, w, k1, k2, expression, single, ...) kOperation##name,
      RUVO_FUSED_OPERATIONS(RUVO_FUSED_INDEX) RUVO_LOOP_OPERATIONS(RUVO_FUSED_INDEX)
#undef RUVO_FUSED_INDEX
          kDecodedOperations,
};

}  // namespace ruvo
