#pragma once
// The EGA adapter in mode 0x10: four 64 KB planes, latches, write modes 0-2, map mask,
// bit mask, read of plane 0, two display pages, 16 palette registers and the retrace status.
// Planes are packed: one 32-bit word per address, plane b in byte b; register writes keep
// their masks pre-expanded to that layout, so a memory access is a few ANDs and ORs.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

namespace ruvo {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kBytesPerLine = kScreenWidth / 8;
inline constexpr uint16_t kPageBytes = 28000;

// Ports of the adapter.
inline constexpr uint16_t kAttributePort = 0x3C0;
inline constexpr uint16_t kSequencerIndexPort = 0x3C4, kSequencerDataPort = 0x3C5;
inline constexpr uint16_t kGraphicsIndexPort = 0x3CE, kGraphicsDataPort = 0x3CF;
inline constexpr uint16_t kCrtIndexPort = 0x3D4, kCrtDataPort = 0x3D5;
inline constexpr uint16_t kInputStatusPort = 0x3DA;
inline constexpr uint8_t kVerticalRetraceBit = 0x08;

// The palette the BIOS loads when it sets mode 0x10.
inline constexpr std::array<uint8_t, 16> kDefaultPalette = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// As many as the processor runs between two pumps of the front end.
inline constexpr uint64_t kAccessesPerBusy = 4'000'000;

class Ega {
 public:
  // CPU access to segment 0xA000, inline: the latched copies between the pages make one of
  // each per byte. read loads the latches and returns plane 0.
  uint8_t read(uint16_t offset) {
    latches_ = planes_[offset];
    accessed();
    return static_cast<uint8_t>(latches_);
  }
  // Mode 0: the byte to every plane; mode 1: the latches as they are; mode 2: the byte's low
  // four bits as a colour, bit b filling plane b. In modes 0 and 2 the bits the bit mask
  // clears come from the latches. The map mask picks the planes written. The EGA has no mode
  // 3 (the VGA brought it): a write in it changes nothing, rather than drawing as some other
  // mode.
  void write(uint16_t offset, uint8_t value) {
    if (write_mode_ == 3) return;
    uint32_t data;
    if (write_mode_ == 1) {
      data = latches_;
    } else {
      const uint32_t source = write_mode_ == 2 ? colour_planes(value) : value * 0x01010101u;
      data = (source & bit_mask_expanded_) | (latches_ & ~bit_mask_expanded_);
    }
    const uint32_t before = planes_[offset];
    planes_[offset] = (before & ~map_mask_expanded_) | (data & map_mask_expanded_);
    if (planes_[offset] != before) touch(offset);
    accessed();
  }

  // Register access (called by Machine::out8/in8 for the adapter's ports). Selecting write
  // mode 3, which the EGA lacks, ends the program (ProgramExit).
  void out8(uint16_t port, uint8_t value);
  uint8_t in8(uint16_t port) const;
  // A read of the input status register: resets the attribute flip-flop to expect an index.
  uint8_t read_input_status(bool in_vertical_retrace);

  // Mode 0x10 set by the BIOS: memory cleared, standing register state, default palette.
  void reset();

  // For the BIOS pixel services: one pixel of the planes, bypassing latches and masks.
  void put_pixel(uint16_t offset, uint8_t bit, uint8_t colour);
  uint8_t get_pixel(uint16_t offset, uint8_t bit) const;

  // For front ends and tests.
  uint16_t start_address() const { return start_address_; }
  const std::array<uint8_t, 16>& palette() const { return palette_; }
  bool blanked() const { return blanked_; }
  uint8_t write_mode() const { return write_mode_; }
  uint8_t plane_byte(int plane, uint16_t offset) const {
    return static_cast<uint8_t>(planes_[offset] >> (8 * plane));
  }
  uint32_t plane_word(uint16_t offset) const { return planes_[offset]; }  // all four planes
  const std::array<uint32_t, 65536>& plane_words() const { return planes_; }
  // The shown page through the palette as 640x350 RGB triples (size 640*350*3).
  void render_rgb(std::span<uint8_t> rgb) const;
  // Lines [first, first + count) of the shown page as 0x00RRGGBB pixels, 640 per line.
  void render_xrgb(std::span<uint32_t> pixels, int first_line, int line_count) const;
  // The shown page as colour indices 0-15 (the palette registers), one byte for each pixel
  // (size 640*350).
  void render_indices(std::span<uint8_t> indices) const;
  // The 16 colours of the palette as 0x00RRGGBB (all black while blanked).
  std::array<uint32_t, 16> colours_xrgb() const;
  // Increments whenever the shown page, the palette or the start address may have changed (a
  // write that leaves the page's bytes as they were does not count).
  uint64_t generation() const { return generation_; }
  // The lines [first, end) of the shown page that writes changed since forget_changed_lines
  // (all of them after a reset or a snapshot put back; first == end when none). A start
  // address, palette or blanking that changed is for the caller to compare.
  std::pair<int, int> changed_lines() const {
    if (changed_from_ >= changed_to_) return {0, 0};
    return {changed_from_ / kBytesPerLine, (changed_to_ - 1) / kBytesPerLine + 1};
  }
  void forget_changed_lines() { changed_from_ = kPageBytes, changed_to_ = 0; }

  // Called after every kAccessesPerBusy accesses to screen memory (reads, writes, pixels): a
  // service that draws or scrolls for long lets the front end keep its window responsive, and
  // its work counts against a budget of instructions as that many instructions would.
  void set_busy_hook(std::function<void()> hook) { busy_hook_ = std::move(hook); }

  // What a snapshot keeps (see snapshot/state_fields.h).
  template <class Fields>
  void describe(Fields& f) {
    f.saved("planes", planes_);
    f.saved("latches", latches_);
    f.saved("start_address", start_address_);
    f.saved("palette", palette_, 0, 0x3F);
    f.saved("blanked", blanked_);
    f.not_saved(generation_, "counts changes for the front end; a restore counts one");
    f.not_saved(changed_from_, "the lines changed for the front end; a restore changes all");
    f.not_saved(changed_to_, "the lines changed for the front end; a restore changes all");
    f.saved("sequencer_index", sequencer_index_);
    f.saved("map_mask", map_mask_, 0, 0x0F);
    f.saved("map_mask_expanded", map_mask_expanded_);
    f.saved("graphics_index", graphics_index_);
    f.saved("write_mode", write_mode_, 0, 2);
    f.saved("bit_mask", bit_mask_);
    f.saved("bit_mask_expanded", bit_mask_expanded_);
    f.saved("crt_index", crt_index_);
    f.saved("attribute_index", attribute_index_);
    f.saved("attribute_expects_data", attribute_expects_data_);
    f.not_saved(accesses_, "the host's: counts towards the busy hook");
    f.not_saved(busy_hook_, "the host's: the machine points it at the front end");
    f.check("has masks that do not match their registers", [&] { return masks_expanded(); });
  }

 private:
  // Write mode 2's source: bit b of the colour filling plane b's byte.
  static uint32_t colour_planes(uint8_t colour);
  // The pre-expanded masks are those of the map mask and bit mask registers.
  bool masks_expanded() const;
  // Colour indices of the 8 pixels of one address, leftmost first.
  std::array<uint8_t, 8> pixel_indices(uint16_t offset) const;
  void touch(uint16_t offset) {
    const auto in_page = static_cast<uint16_t>(offset - start_address_);
    if (in_page >= kPageBytes) return;
    ++generation_;
    changed_from_ = std::min(changed_from_, in_page);
    changed_to_ = std::max(changed_to_, static_cast<uint16_t>(in_page + 1));
  }
  void all_changed() {
    ++generation_;
    changed_from_ = 0, changed_to_ = kPageBytes;
  }
  void accessed() {
    if (++accesses_ < kAccessesPerBusy) return;
    accesses_ = 0;
    if (busy_hook_) busy_hook_();
  }

  friend class MachineState;  // snapshots

  std::array<uint32_t, 65536> planes_{};
  uint32_t latches_ = 0;
  uint16_t start_address_ = 0;
  std::array<uint8_t, 16> palette_ = kDefaultPalette;
  bool blanked_ = false;
  uint64_t generation_ = 0;
  uint16_t changed_from_ = 0, changed_to_ = kPageBytes;  // offsets in the page

  uint8_t sequencer_index_ = 0;
  uint8_t map_mask_ = 0x0F;
  uint32_t map_mask_expanded_ = 0xFFFFFFFF;
  uint8_t graphics_index_ = 0;
  uint8_t write_mode_ = 0;
  uint8_t bit_mask_ = 0xFF;
  uint32_t bit_mask_expanded_ = 0xFFFFFFFF;
  uint8_t crt_index_ = 0;
  uint8_t attribute_index_ = 0x20;
  bool attribute_expects_data_ = false;  // the index/data flip-flop

  // Host bookkeeping, not the adapter's state.
  uint64_t accesses_ = 0;  // since the busy hook was last called
  std::function<void()> busy_hook_;
};

}  // namespace ruvo
