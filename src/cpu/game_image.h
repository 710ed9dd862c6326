/*
 * Keeps registers and memory in one byte array, so a write to 0x00-0x3F changes a register and
 * set_reg changes memory. Multi-byte values stay big-endian there and are swapped on a
 * little-endian host as they are loaded or stored. Memory accesses that cross 0xFFFF continue at
 * address 0, while the register accessors need no wrap test because their offsets end at 0x3F.
 */
#pragma once
// The processor's whole memory: 65,536 bytes, big-endian, 16-bit addresses that wrap.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace ruvo {

inline constexpr uint32_t kGameImageSize = 65536;
// First address past the registers: 16 of 4 bytes each.
inline constexpr uint16_t kProgramBase = 0x0040;

// Host order <-> big-endian.
inline uint16_t from_big_endian16(uint16_t v) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap16(v);
  return v;
}
inline uint32_t from_big_endian32(uint32_t v) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap32(v);
  return v;
}

struct GameImage {
  std::array<uint8_t, kGameImageSize> bytes{};

  uint8_t read8(uint16_t a) const { return bytes[a]; }
  uint16_t read16(uint16_t a) const {
    if (a == 0xFFFF) return static_cast<uint16_t>(bytes[0xFFFF] << 8 | bytes[0]);
    uint16_t v;
    std::memcpy(&v, &bytes[a], 2);
    return from_big_endian16(v);
  }
  uint32_t read32(uint16_t a) const {
    // 0xFFFC is the last address with four bytes left. From 0xFFFD the halves start at 0xFFFD and
    // 0xFFFF, and the second read16 wraps to byte 0.
    if (a > 0xFFFC) {
      return static_cast<uint32_t>(read16(a)) << 16 | read16(static_cast<uint16_t>(a + 2));
    }
    uint32_t v;
    std::memcpy(&v, &bytes[a], 4);
    return from_big_endian32(v);
  }
  void write8(uint16_t a, uint8_t v) { bytes[a] = v; }
  void write16(uint16_t a, uint16_t v) {
    bytes[a] = static_cast<uint8_t>(v >> 8);
    // The cast takes 0xFFFF + 1 to 0; without it the index would run past the array.
    bytes[static_cast<uint16_t>(a + 1)] = static_cast<uint8_t>(v);
  }
  void write32(uint16_t a, uint32_t v) {
    write16(a, static_cast<uint16_t>(v >> 16));
    write16(static_cast<uint16_t>(a + 2), static_cast<uint16_t>(v));
  }

  // Registers live in the image: register k (D0 = 0 .. D7 = 7, A0 = 8 .. A7 = 15) at 4k..4k+3.
  uint32_t reg(int k) const {
    uint32_t v;
    std::memcpy(&v, &bytes[4 * k], 4);
    return from_big_endian32(v);
  }
  void set_reg(int k, uint32_t v) {
    // A byte swap is its own inverse, so the same function also converts to big-endian.
    v = from_big_endian32(v);
    std::memcpy(&bytes[4 * k], &v, 4);
  }
  // The low byte (Dn.b) and low word (Dn.w, An.w) that host services use.
  uint8_t reg_b(int k) const { return bytes[4 * k + 3]; }
  uint16_t reg_w(int k) const {
    uint16_t v;
    std::memcpy(&v, &bytes[4 * k + 2], 2);
    return from_big_endian16(v);
  }
  void set_reg_b(int k, uint8_t v) { bytes[4 * k + 3] = v; }
  // The upper half of the register is kept, with no sign extension even for An.
  void set_reg_w(int k, uint16_t v) {
    v = from_big_endian16(v);
    std::memcpy(&bytes[4 * k + 2], &v, 2);
  }
};

inline constexpr int kD0 = 0, kD1 = 1, kD2 = 2, kD3 = 3, kD4 = 4, kD5 = 5, kD6 = 6, kD7 = 7;
inline constexpr int kA0 = 8, kA1 = 9, kA2 = 10, kA3 = 11, kA4 = 12, kA5 = 13, kA6 = 14, kA7 = 15;

}  // namespace ruvo
