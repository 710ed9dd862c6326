// Placeholder machine until the real one lands: enough to link and run trivial programs.
#include <algorithm>

#include "startup/platform/front_end.h"
#include "startup/platform/machine.h"

namespace ruvo {

// Gives the machine classes enough behaviour to link and run: the key queue, drive table and mouse
// fields keep real state, while DOS file calls report failure and video-mode, pixel-write and
// handler calls do nothing. The front end gets control through the console input poll, the bell
// and reads of port 0x3DA. Other port traffic goes to the Ega, which ignores writes and answers 0.
uint8_t Ega::read(uint16_t offset) {
  latches_ = planes_[offset];
  return static_cast<uint8_t>(latches_);
}
// The multiplication copies the byte into all four plane bytes, so 0x5A is stored as 0x5A5A5A5A;
// masks, write mode and latches play no part.
void Ega::write(uint16_t offset, uint8_t value) { planes_[offset] = value * 0x01010101u; }
void Ega::out8(uint16_t, uint8_t) {}
uint8_t Ega::in8(uint16_t) { return 0; }
void Ega::render_rgb(std::span<uint8_t> rgb) const { std::fill(rgb.begin(), rgb.end(), 0); }

bool Keyboard::push(KeyStroke key) {
  // A full queue refuses the new key and keeps the older ones.
  if (count_ == kCapacity) return false;
  // The old count_ picks the first free slot behind the newest key, wrapping at kCapacity.
  keys_[(head_ + count_++) % kCapacity] = key;
  return true;
}
std::optional<KeyStroke> Keyboard::peek() const {
  if (count_ == 0) return std::nullopt;
  return keys_[head_];
}
std::optional<KeyStroke> Keyboard::take() {
  auto k = peek();
  // The comma keeps both updates under the if, so an empty queue leaves head_ and count_ alone.
  if (k) head_ = (head_ + 1) % kCapacity, --count_;
  return k;
}
// head_ may stay where it is, because push and peek both work relative to it.
void Keyboard::clear() { count_ = 0; }

void MouseDriver::reset() {}
MouseReading MouseDriver::read() const { return {x_, y_, buttons_}; }
void MouseDriver::set_position(int16_t x, int16_t y) { x_ = x, y_ = y; }
void MouseDriver::set_x_limits(int16_t l, int16_t h) { x_low_ = l, x_high_ = h; }
void MouseDriver::set_y_limits(int16_t l, int16_t h) { y_low_ = l, y_high_ = h; }
void MouseDriver::host_move(int16_t x, int16_t y) { x_ = x, y_ = y; }
void MouseDriver::host_buttons(uint16_t b) { buttons_ = b; }

void Drives::mount(char letter, std::filesystem::path folder) {
  // The letter must be upper case, as it indexes the table directly: 'A' is slot 0, 'D' is slot 3.
  mounts_[letter - 'A'] = {Mount::Kind::kFolder, std::move(folder)};
}
void Drives::mount_empty(char letter) { mounts_[letter - 'A'] = {Mount::Kind::kEmpty, {}}; }
void Drives::unmount(char letter) { mounts_[letter - 'A'] = {}; }
void Drives::set_current(char letter) { current_ = letter; }
const Mount& Drives::mount_of(char letter) const { return mounts_[letter - 'A']; }
ResolvedPath Drives::resolve(std::string_view) const { return {ResolveError::kBadName, 0, {}}; }

PrinterDevice::PrinterDevice(std::filesystem::path file) : file_(std::move(file)) {}
PrinterDevice::PrinterDevice(PrinterDevice&&) noexcept = default;
PrinterDevice& PrinterDevice::operator=(PrinterDevice&&) noexcept = default;
PrinterDevice::~PrinterDevice() = default;
bool PrinterDevice::write(std::span<const uint8_t>) { return false; }
uint8_t PrinterDevice::status() const { return 1; }

bool Dos::resize_memory(uint32_t) { return true; }
std::optional<uint16_t> Dos::open(std::string_view) { return std::nullopt; }
std::optional<uint16_t> Dos::create(std::string_view) { return std::nullopt; }
std::optional<uint16_t> Dos::read(uint16_t, std::span<uint8_t>) { return std::nullopt; }
std::optional<uint16_t> Dos::write(uint16_t, std::span<const uint8_t>) { return std::nullopt; }
bool Dos::seek(uint16_t, uint32_t) { return false; }
void Dos::close(uint16_t) {}
bool Dos::rename(std::string_view, std::string_view) { return false; }
bool Dos::remove(std::string_view) { return false; }
void Dos::print_text(std::string_view) {}
DosTime Dos::time_of_day() { return {}; }
std::optional<uint8_t> Dos::direct_console_input() {
  machine_.front_end.keyboard_idle(machine_);
  return std::nullopt;
}
std::optional<uint8_t> Dos::flush_then_direct_input() { return direct_console_input(); }
void Dos::bell() { machine_.front_end.bell(); }
uint8_t Dos::input_without_echo() { return 0; }
void Dos::set_ctrl_break_handler(std::function<void()>) {}
void Dos::set_critical_error_handler(CriticalErrorHandler) {}

uint8_t Bios::get_video_mode() { return 3; }
void Bios::set_video_mode(uint8_t) {}
void Bios::write_pixel(uint8_t, uint16_t, uint16_t) {}
// check_ega writes colour 15 and reads it back, so this constant lets start-up pass; another value
// would end it with kNoEgaMessage.
uint8_t Bios::read_pixel(uint16_t, uint16_t) { return 15; }
std::optional<KeyStroke> Bios::key_waiting() { return machine_.keyboard.peek(); }
uint8_t Bios::printer_status() { return machine_.printer.status(); }
uint8_t Bios::printer_initialise() { return machine_.printer.status(); }
// start_up adds 6 to this word for the status port: 0x3D4 + 6 = 0x3DA, the port in8 tests for.
uint16_t Bios::data_word(uint16_t) { return 0x3D4; }

Machine::Machine(FrontEnd& fe, Drives d, PrinterDevice p)
    : front_end(fe), drives(std::move(d)), printer(std::move(p)) {}
void Machine::out8(uint16_t port, uint8_t value) { ega.out8(port, value); }
uint8_t Machine::in8(uint16_t port) {
  if (port == 0x3DA) {
    // Being static, the phase is shared by all machines. It flips on each read, giving 0x08, 0x00,
    // 0x08 and so on, so a loop waiting for bit 3 to be set or clear ends within two reads.
    static bool phase = false;  // placeholder only
    phase = !phase;
    if (phase) front_end.next_frame(*this);
    return phase ? 0x08 : 0x00;
  }
  return ega.in8(port);
}

}  // namespace ruvo
