#pragma once
// The EGA adapter in mode 0x10: four 64 KB planes, latches, write modes 0 and 1, map mask,
// bit mask, read of plane 0, two display pages, 16 palette registers and the retrace status.
// Planes are packed: one 32-bit word per address, plane b in byte b.

#include <array>
#include <cstdint>
#include <span>

namespace ruvo {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr uint16_t kPageBytes = 28000;

class Ega {
 public:
  // CPU access to segment 0xA000.
  uint8_t read(uint16_t offset);               // loads the latches, returns plane 0
  void write(uint16_t offset, uint8_t value);  // through write mode, map mask and bit mask

  // Register access (called by Machine::out8/in8 for the adapter's ports).
  void out8(uint16_t port, uint8_t value);
  uint8_t in8(uint16_t port);  // input status resets the attribute flip-flop

  // For front ends and tests.
  uint16_t start_address() const { return start_address_; }
  const std::array<uint8_t, 16>& palette() const { return palette_; }
  bool blanked() const { return blanked_; }
  uint8_t plane_byte(int plane, uint16_t offset) const {
    return static_cast<uint8_t>(planes_[offset] >> (8 * plane));
  }
  // The shown page through the palette as 640x350 RGB triples (size 640*350*3).
  void render_rgb(std::span<uint8_t> rgb) const;
  // Increments whenever the shown page, the palette or the start address may have changed.
  uint64_t generation() const { return generation_; }

 private:
  std::array<uint32_t, 65536> planes_{};
  uint32_t latches_ = 0;
  uint16_t start_address_ = 0;
  std::array<uint8_t, 16> palette_{};
  bool blanked_ = false;
  uint64_t generation_ = 0;
  // Register state (sequencer, graphics controller, attribute flip-flop, CRTC index) goes here.
};

}  // namespace ruvo
