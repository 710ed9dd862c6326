#pragma once
// The registers in host order while decoded instructions run, in place of their big-endian copy
// in the image (0x00-0x3F). Kept apart, they are read and written without byte swaps, and a
// narrow read of a register starts where its last wide write started (a little-endian host
// keeps the low bytes first), which the host forwards from that store at once. run_decoded
// takes them from the image when a run starts and gives them back before anything may read or
// write the image there: the generic operation, an operand among the registers or wrapping into
// them, the end of the run. They live in the Processor (DecodedCache), where the run loop
// reaches them from the Processor's address.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "cpu/game_image.h"

namespace ruvo {

class HostRegisters {
 public:
  void take(const GameImage& m) {
    for (int k = 0; k < 16; ++k) value_[k] = m.reg(k);
  }
  void give(GameImage& m) const {
    for (int k = 0; k < 16; ++k) m.set_reg(k, value_[k]);
  }

  uint32_t get(int n) const { return value_[n]; }
  void set(int n, uint32_t v) { value_[n] = v; }

  // The low W bytes (1, 2 or 4) of register n, and register n with them replaced.
  template <int W>
  uint32_t low(int n) const {
    if constexpr (W == 4) {
      return value_[n];
    } else {
      Part<W> v;
      std::memcpy(&v, low_bytes<W>(n), W);
      return v;
    }
  }
  template <int W>
  void set_low(int n, uint32_t v) {
    if constexpr (W == 4) {
      value_[n] = v;
    } else {
      const Part<W> part = static_cast<Part<W>>(v);
      std::memcpy(low_bytes<W>(n), &part, W);
    }
  }

 private:
  template <int W>
  using Part = std::conditional_t<W == 1, uint8_t, uint16_t>;
  static constexpr int low_offset(int w) {
    return std::endian::native == std::endian::little ? 0 : 4 - w;
  }
  template <int W>
  const unsigned char* low_bytes(int n) const {
    return reinterpret_cast<const unsigned char*>(&value_[n]) + low_offset(W);
  }
  template <int W>
  unsigned char* low_bytes(int n) {
    return reinterpret_cast<unsigned char*>(&value_[n]) + low_offset(W);
  }

  uint32_t value_[16]{};
};

namespace decoded {

// W bytes ending at `last` lie above the registers (and so do not wrap past 0xFFFF either).
template <int W>
inline bool outside_the_registers(uint32_t last) {
  return last >= kProgramBase + W - 1;
}

}  // namespace decoded

}  // namespace ruvo
