// The EGA adapter: planes and latches, the sequencer, graphics controller, attribute
// controller and CRT controller registers the system uses, and the scan-out to RGB.
#include "machine/ega.h"

#include <algorithm>

namespace ruvo {
namespace {

// Keeps the adapter's registers and turns its plane memory into pixels. Port writes reach out8,
// which stores each register and at once widens the map mask and bit mask to four-plane words, the
// form Ega::write applies on every memory access. Scan-out runs the other way: pixel_indices
// gathers colour indices from the planes, counted from start_address_, and colours_xrgb supplies
// the palette that render_xrgb looks them up in. Changes that can alter the picture raise
// generation_, so a caller can tell when to draw again.
constexpr uint8_t kMapMaskRegister = 0x02;
constexpr uint8_t kModeRegister = 0x05;
constexpr uint8_t kBitMaskRegister = 0x08;
constexpr uint8_t kStartAddressHigh = 0x0C;
constexpr uint8_t kStartAddressLow = 0x0D;
constexpr uint8_t kPaletteAddressSource = 0x20;

// 4 plane-enable bits -> one 0x00/0xFF byte per plane.
uint32_t expand_planes(uint8_t planes) {
  // Bits above the low four are ignored. For example, planes 0x05 gives 0x00FF00FF: bytes 0 and 2
  // filled.
  uint32_t mask = 0;
  for (int b = 0; b < 4; ++b)
    if (planes & (1u << b)) mask |= 0xFFu << (8 * b);
  return mask;
}

// Copies the byte into all four planes. A byte is at most 0xFF, so the products never carry into
// each other: 0x80 becomes 0x80808080.
uint32_t replicate(uint8_t byte) {
  return byte * 0x01010101u;
}

// A 6-bit EGA colour: bits 0-2 blue, green, red at 0xAA; bits 3-5 the same at 0x55.
void colour_to_rgb(uint8_t colour, uint8_t* rgb) {
  // Both bits of a channel set add up to 0xFF. Colour 0x14 has bits 2 and 4 set, giving red 0xAA,
  // green 0x55 and blue 0.
  for (int c = 0; c < 3; ++c) {
    const int bit = 2 - c;  // red first
    rgb[c] =
        static_cast<uint8_t>(0xAA * ((colour >> bit) & 1) + 0x55 * ((colour >> (bit + 3)) & 1));
  }
}

}  // namespace

uint32_t Ega::colour_planes(uint8_t colour) {
  return expand_planes(colour & 0x0F);
}

// A snapshot saves the masks beside their registers, and describe uses this to check that the two
// agree; Ega::write looks only at the expanded forms.
bool Ega::masks_expanded() const {
  return map_mask_expanded_ == expand_planes(map_mask_) &&
         bit_mask_expanded_ == replicate(bit_mask_);
}

void Ega::out8(uint16_t port, uint8_t value) {
  switch (port) {
    case kAttributePort:
      // One port takes index and data in turn. read_input_status puts the turn back to the index,
      // so a program that reads it first knows which its next write will be.
      if (!attribute_expects_data_) {
        attribute_index_ = value;
        const bool blank = !(value & kPaletteAddressSource);
        // Counted only when blanking flips, as an index write that leaves it alone changes nothing
        // on screen.
        if (blank != blanked_) ++generation_;
        blanked_ = blank;
      } else if (!(attribute_index_ & kPaletteAddressSource) && (attribute_index_ & 0x1F) < 16) {
        // Palette registers take values only while the display is blanked for them.
        palette_[attribute_index_ & 0x0F] = value & 0x3F;
        // The changed lines stay as they are: the plane bytes are the same and only their colours
        // differ.
        ++generation_;
      }
      attribute_expects_data_ = !attribute_expects_data_;
      break;
    case kSequencerIndexPort:
      sequencer_index_ = value;
      break;
    case kSequencerDataPort:
      if (sequencer_index_ == kMapMaskRegister) {
        map_mask_ = value & 0x0F;
        map_mask_expanded_ = expand_planes(map_mask_);
      }
      break;
    case kGraphicsIndexPort:
      graphics_index_ = value;
      break;
    case kGraphicsDataPort:
      if (graphics_index_ == kModeRegister) {
        write_mode_ = value & 0x03;
      } else if (graphics_index_ == kBitMaskRegister) {
        bit_mask_ = value;
        bit_mask_expanded_ = replicate(value);
      }
      break;
    case kCrtIndexPort:
      crt_index_ = value;
      break;
    case kCrtDataPort:
      if (crt_index_ == kStartAddressHigh) {
        // Each half of the address is replaced alone, so between the two writes the page starts at
        // a mix of old and new: 0x1234 with high byte 0x80 is 0x8034 until the low byte follows.
        start_address_ = static_cast<uint16_t>((start_address_ & 0x00FF) | (value << 8));
        all_changed();  // another page: its writes were not followed
      } else if (crt_index_ == kStartAddressLow) {
        start_address_ = static_cast<uint16_t>((start_address_ & 0xFF00) | value);
        all_changed();
      }
      break;
    default:
      break;
  }
}

uint8_t Ega::in8(uint16_t port) const {
  switch (port) {
    case kSequencerIndexPort:
      return sequencer_index_;
    case kSequencerDataPort:
      return sequencer_index_ == kMapMaskRegister ? map_mask_ : 0;
    case kGraphicsIndexPort:
      return graphics_index_;
    case kGraphicsDataPort:
      if (graphics_index_ == kModeRegister) return write_mode_;
      if (graphics_index_ == kBitMaskRegister) return bit_mask_;
      return 0;
    case kCrtIndexPort:
      return crt_index_;
    case kCrtDataPort:
      if (crt_index_ == kStartAddressHigh) return static_cast<uint8_t>(start_address_ >> 8);
      if (crt_index_ == kStartAddressLow) return static_cast<uint8_t>(start_address_);
      return 0;
    default:
      return 0xFF;  // nothing answers
  }
}

uint8_t Ega::read_input_status(bool in_vertical_retrace) {
  attribute_expects_data_ = false;
  return in_vertical_retrace ? kVerticalRetraceBit : 0;
}

void Ega::reset() {
  planes_.fill(0);
  latches_ = 0;
  start_address_ = 0;
  palette_ = kDefaultPalette;
  blanked_ = false;
  sequencer_index_ = 0;
  map_mask_ = 0x0F;
  map_mask_expanded_ = expand_planes(map_mask_);
  graphics_index_ = 0;
  write_mode_ = 0;
  bit_mask_ = 0xFF;
  bit_mask_expanded_ = replicate(bit_mask_);
  crt_index_ = 0;
  // Has the bit that keeps the display on, in agreement with blanked_ being false.
  attribute_index_ = kPaletteAddressSource;
  attribute_expects_data_ = false;
  all_changed();
}

void Ega::put_pixel(uint16_t offset, uint8_t bit, uint8_t colour) {
  // `bit` is a mask within the byte, 0x80 for the leftmost pixel, not a bit number. With 0x80 and
  // colour 5, the planes receive 0x00800080 under the mask 0x80808080.
  const uint32_t bit_in_planes = replicate(bit);
  const uint32_t colour_planes = expand_planes(colour & 0x0F) & bit_in_planes;
  const uint32_t before = planes_[offset];
  planes_[offset] = (before & ~bit_in_planes) | colour_planes;
  if (planes_[offset] != before) touch(offset);
  accessed();
}

uint8_t Ega::get_pixel(uint16_t offset, uint8_t bit) const {
  uint8_t colour = 0;
  for (int b = 0; b < 4; ++b)
    if (plane_byte(b, offset) & bit) colour |= static_cast<uint8_t>(1u << b);
  return colour;
}

std::array<uint8_t, 8> Ega::pixel_indices(uint16_t offset) const {
  std::array<uint8_t, 8> indices{};
  const uint32_t word = planes_[offset];
  for (int i = 0; i < 8; ++i) {
    // Brings pixel i's bit to the bottom of each plane byte; the shifts by 7, 14 and 21 then pack
    // those four bits together. For word 0x00800080 and i = 0, bits is 0x00010001 and the index 1
    // | 4 = 5.
    const uint32_t bits = (word >> (7 - i)) & 0x01010101u;
    indices[i] = static_cast<uint8_t>((bits & 1) | ((bits >> 7) & 2) | ((bits >> 14) & 4) |
                                      ((bits >> 21) & 8));
  }
  return indices;
}

std::array<uint32_t, 16> Ega::colours_xrgb() const {
  std::array<uint32_t, 16> colours{};
  if (blanked_) return colours;
  for (int i = 0; i < 16; ++i) {
    uint8_t rgb[3];
    colour_to_rgb(palette_[i], rgb);
    colours[i] = (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
  }
  return colours;
}

void Ega::render_xrgb(std::span<uint32_t> pixels, int first_line, int line_count) const {
  first_line = std::clamp(first_line, 0, kScreenHeight);
  line_count = std::clamp(line_count, 0, kScreenHeight - first_line);
  if (pixels.size() < std::size_t{kScreenWidth} * static_cast<std::size_t>(line_count)) return;
  const std::array<uint32_t, 16> colours = colours_xrgb();
  uint32_t* out = pixels.data();
  for (int line = first_line; line < first_line + line_count; ++line) {
    for (int column = 0; column < kBytesPerLine; ++column) {
      // The cast wraps at 64 KB, so a page starting near the end of the planes continues from
      // offset 0 and the index stays inside the array.
      const auto offset = static_cast<uint16_t>(start_address_ + line * kBytesPerLine + column);
      for (const uint8_t index : pixel_indices(offset)) *out++ = colours[index];
    }
  }
}

// Neither palette nor blanking is applied, so a blanked screen still yields its indices.
void Ega::render_indices(std::span<uint8_t> indices) const {
  if (indices.size() < std::size_t{kScreenWidth} * kScreenHeight) return;
  uint8_t* out = indices.data();
  for (int i = 0; i < kPageBytes; ++i) {
    const std::array<uint8_t, 8> eight = pixel_indices(static_cast<uint16_t>(start_address_ + i));
    out = std::copy(eight.begin(), eight.end(), out);
  }
}

// Line by line through one line of 0x00RRGGBB pixels, so that no picture-sized buffer is
// needed besides the caller's.
void Ega::render_rgb(std::span<uint8_t> rgb) const {
  if (rgb.size() < std::size_t{kScreenWidth} * kScreenHeight * 3) return;
  std::array<uint32_t, kScreenWidth> line{};
  uint8_t* out = rgb.data();
  for (int y = 0; y < kScreenHeight; ++y) {
    // One line always fits the buffer and y stays in range, so every pass refills the whole line.
    render_xrgb(line, y, 1);
    for (const uint32_t pixel : line) {
      *out++ = static_cast<uint8_t>(pixel >> 16);
      *out++ = static_cast<uint8_t>(pixel >> 8);
      *out++ = static_cast<uint8_t>(pixel);
    }
  }
}

}  // namespace ruvo
