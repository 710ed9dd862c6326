// The BIOS: video mode and pixels on the adapter, key look-ahead, the printer port, the
// data area word holding the CRT controller's port.
#include "machine/machine.h"

namespace ruvo {
namespace {
constexpr uint16_t kCrtPortDataWord = 0x63;
}  // namespace

uint8_t Bios::get_video_mode() {
  return video_mode_;
}

// Mode 0x10 clears video memory and loads the standing adapter state. Other modes are only
// recorded: the front end keeps showing the planes, so a message left on the game screen
// stays visible until the window closes.
void Bios::set_video_mode(uint8_t mode) {
  video_mode_ = mode & 0x7F;
  if (video_mode_ == kEgaGraphicsMode) machine_.ega.reset();
}

void Bios::write_pixel(uint8_t colour, uint16_t column, uint16_t row) {
  if (column >= kScreenWidth || row >= kScreenHeight) return;
  machine_.ega.put_pixel(static_cast<uint16_t>(row * kBytesPerLine + column / 8),
                         static_cast<uint8_t>(0x80 >> (column % 8)), colour);
}

uint8_t Bios::read_pixel(uint16_t column, uint16_t row) {
  if (column >= kScreenWidth || row >= kScreenHeight) return 0;
  return machine_.ega.get_pixel(static_cast<uint16_t>(row * kBytesPerLine + column / 8),
                                static_cast<uint8_t>(0x80 >> (column % 8)));
}

std::optional<KeyStroke> Bios::key_waiting() {
  return machine_.keyboard.peek();
}

uint8_t Bios::printer_status() {
  return machine_.printer.status();
}

uint8_t Bios::printer_initialise() {
  return machine_.printer.status();
}

uint16_t Bios::data_word(uint16_t offset) {
  return offset == kCrtPortDataWord ? kCrtIndexPort : 0;
}

}  // namespace ruvo
