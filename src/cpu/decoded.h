#pragma once
// The decoded instructions that run() dispatches from: one entry per code address, holding
// what the instruction's words say (its operation as a label of run(), register numbers,
// sign-extended displacements, immediates, the branch target, the next PC) and the bytes it
// was decoded from. An entry runs only while the image still holds those bytes: each
// operation compares them first and decodes again on a difference, so every writer of the
// image (the processor's own stores, the host's services, file loads, restored snapshots)
// leaves no stale entry behind, whatever path it writes through.

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cpu/cores.h"
#include "cpu/handler.h"
#include "cpu/operand.h"

namespace ruvo {

// One decoded instruction (see decode_instruction for what each field holds per operation),
// 64 bytes so that finding an entry from the PC takes a shift.
struct alignas(64) DecodedEntry {
  const void* operation;  // a label of run_decoded
  uint64_t bytes;         // the instruction's bytes as loaded from the image, masked
  uint64_t mask;          // the bytes the entry depends on
  Handler handler;        // the generic operation: the OpcodeTable's handler
  uint32_t value;         // an immediate, a quick value, MOVEQ's value
  uint16_t opcode;
  uint16_t next;     // PC past the instruction
  uint16_t target;   // a branch target
  uint16_t ext[2];   // per operand: its fixed last address, or the offset its mode adds
  uint8_t reg[2];    // per operand: its register, 0-15
  uint8_t index[2];  // per operand: the index register of the indexed modes
  uint8_t aux;       // a compact call's jump bit
};

static_assert(sizeof(DecodedEntry) == 64);

// Entries decode only where the eight bytes that they compare lie inside the image.
inline constexpr uint16_t kLastDecodedAddress = 0xFFF8;

inline uint64_t load_instruction_bytes(const GameImage& m, uint32_t pc) {
  uint64_t v;
  std::memcpy(&v, &m.bytes[pc], 8);
  return v;
}

// The mask of the first n bytes of a load_instruction_bytes value.
inline uint64_t first_bytes_mask(int n) {
  const uint64_t low = n >= 8 ? ~0ull : (1ull << (8 * n)) - 1;
  if constexpr (std::endian::native == std::endian::little) return low;
  return n >= 8 ? ~0ull : ~(~0ull >> (8 * n));
}

// The table of entries, one per address and one past the end for a PC of 0x10000 (past an
// instruction that ends at the end of the image), which is never decoded. Every entry starts
// undecoded. The table takes memory for the code that runs, not for the whole image: where the
// system allows it (see decoded_instructions.cpp) its pages start as copy-on-write views of a
// few pages of undecoded entries, and only a page whose entry is decoded gets one of its own.
class DecodedInstructions {
 public:
  explicit DecodedInstructions(const void* undecoded);
  ~DecodedInstructions();
  DecodedInstructions(const DecodedInstructions&) = delete;
  DecodedInstructions& operator=(const DecodedInstructions&) = delete;
  DecodedEntry* entries() { return entries_; }

 private:
  DecodedEntry* entries_ = nullptr;
  [[maybe_unused]] std::size_t viewed_bytes_ = 0;  // the views' extent; 0: in filled_
  std::vector<DecodedEntry> filled_;               // where views cannot be made
};

// Decodes the instruction at pc (at most kLastDecodedAddress) into e, all but e.operation, and
// returns the index of its operation in run_decoded's label table.
int decode_instruction(const GameImage& m, uint16_t pc, DecodedEntry& e);

}  // namespace ruvo
