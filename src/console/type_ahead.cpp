// Keys typed while text is written are moved from the BIOS into the type-ahead buffer, so
// that none is lost and none answers the "<MORE>" prompt by accident.
#include "console/type_ahead.h"

#include "console/line_input.h"
#include "runtime.h"

namespace ruvo {
namespace {

constexpr uint8_t kExtendedBit = 0x80;

// Free places: the buffer holds 255 bytes at most (full when TypeAheadWrite + 1 equals
// TypeAheadRead).
int free_places(const ConsoleState& c) {
  return static_cast<uint8_t>(c.TypeAheadRead - c.TypeAheadWrite - 1);
}

void store(ConsoleState& c, uint8_t byte) {
  c.TypeAheadBuffer[c.TypeAheadWrite++] = byte;
}

// A key as one byte: its ASCII code, or its scan code with bit 7 set when the code is 0.
uint8_t key_byte(const KeyStroke& key) {
  return key.ascii != 0 ? key.ascii : static_cast<uint8_t>(key.scan | kExtendedBit);
}

}  // namespace

bool type_ahead_empty(const ConsoleState& c) {
  return c.TypeAheadRead == c.TypeAheadWrite;
}

std::optional<uint8_t> take_type_ahead_byte(ConsoleState& c) {
  if (type_ahead_empty(c)) return std::nullopt;
  return c.TypeAheadBuffer[c.TypeAheadRead++];
}

void drain_keyboard(Runtime& rt) {
  ConsoleState& c = rt.console;
  while (auto key = rt.machine.bios.key_waiting()) {
    // An extended key is moved whole (0 and its scan code) or not at all, so the buffer never
    // ends with a 0 byte whose scan code is still with DOS.
    const int needed = key->ascii == 0 ? 2 : 1;
    if (free_places(c) < needed) return;
    const uint8_t byte = rt.machine.dos.input_without_echo();
    store(c, byte);
    if (byte == 0) store(c, rt.machine.dos.input_without_echo());
  }
}

std::optional<uint8_t> peek_key(Runtime& rt) {
  const ConsoleState& c = rt.console;
  if (!type_ahead_empty(c)) {
    const uint8_t byte = c.TypeAheadBuffer[c.TypeAheadRead];
    if (byte != 0) return byte;
    return static_cast<uint8_t>(c.TypeAheadBuffer[static_cast<uint8_t>(c.TypeAheadRead + 1)] |
                                kExtendedBit);
  }
  if (auto key = rt.machine.bios.key_waiting()) return key_byte(*key);
  return std::nullopt;
}

void take_key(Runtime& rt) {
  ConsoleState& c = rt.console;
  if (auto byte = take_type_ahead_byte(c)) {
    if (*byte == 0) take_type_ahead_byte(c);
    return;
  }
  if (!rt.machine.bios.key_waiting()) return;
  if (rt.machine.dos.input_without_echo() == 0) rt.machine.dos.input_without_echo();
}

}  // namespace ruvo
