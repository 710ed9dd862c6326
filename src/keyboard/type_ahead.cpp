// Keys typed while text is written are moved from the BIOS into the type-ahead buffer, so
// that none is lost and none answers the "<MORE>" prompt by accident.
#include "keyboard/type_ahead.h"

#include "keyboard/key_bytes.h"
#include "keyboard/keyboard_state.h"
#include "machine/machine.h"

namespace ruvo {
namespace {

// Free places: the buffer holds 255 bytes at most (full when TypeAheadWrite + 1 equals
// TypeAheadRead).
int free_places(const KeyboardState& k) {
  return static_cast<uint8_t>(k.TypeAheadRead - k.TypeAheadWrite - 1);
}

void store(KeyboardState& k, uint8_t byte) {
  k.TypeAheadBuffer[k.TypeAheadWrite++] = byte;
}

}  // namespace

bool type_ahead_empty(const KeyboardState& k) {
  return k.TypeAheadRead == k.TypeAheadWrite;
}

std::optional<uint8_t> take_type_ahead_byte(KeyboardState& k) {
  if (type_ahead_empty(k)) return std::nullopt;
  return k.TypeAheadBuffer[k.TypeAheadRead++];
}

void drain_keyboard(Machine& machine, KeyboardState& k) {
  while (auto key = machine.bios.key_waiting()) {
    // An extended key is moved whole (0 and its scan code) or not at all, so the buffer never
    // ends with a 0 byte whose scan code is still with DOS.
    const int needed = key->ascii == 0 ? 2 : 1;
    if (free_places(k) < needed) return;
    const uint8_t byte = machine.dos.input_without_echo();
    store(k, byte);
    if (byte == 0) store(k, machine.dos.input_without_echo());
  }
}

std::optional<uint8_t> peek_key(Machine& machine, const KeyboardState& k) {
  if (!type_ahead_empty(k)) {
    const uint8_t byte = k.TypeAheadBuffer[k.TypeAheadRead];
    if (byte != 0) return byte;
    return extended_key_byte(k.TypeAheadBuffer[static_cast<uint8_t>(k.TypeAheadRead + 1)]);
  }
  if (auto key = machine.bios.key_waiting()) return key_byte(*key);
  return std::nullopt;
}

void take_key(Machine& machine, KeyboardState& k) {
  if (auto byte = take_type_ahead_byte(k)) {
    if (*byte == 0) take_type_ahead_byte(k);
    return;
  }
  if (!machine.bios.key_waiting()) return;
  if (machine.dos.input_without_echo() == 0) machine.dos.input_without_echo();
}

void wait_for_fresh_key(Machine& machine, Awaited what) {
  const AwaitingPlayer awaiting(machine, what);
  if (machine.dos.flush_then_direct_input()) return;
  while (!machine.dos.direct_console_input()) {
  }
}

}  // namespace ruvo
