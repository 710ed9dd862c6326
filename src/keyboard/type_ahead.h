#pragma once
// The keyboard as the system reads it: the type-ahead buffer in front of the BIOS buffer.

#include <cstdint>
#include <optional>

#include "machine/awaited.h"

namespace ruvo {

class Machine;
struct KeyboardState;

bool type_ahead_empty(const KeyboardState& k);
// Takes the next raw byte, if the buffer holds one.
std::optional<uint8_t> take_type_ahead_byte(KeyboardState& k);
// Moves waiting keys into the type-ahead buffer until none waits or the buffer is full.
void drain_keyboard(Machine& machine, KeyboardState& k);
// The next key without taking it, if one waits: from the type-ahead buffer, else from the
// BIOS, as a key byte (key_bytes.h).
std::optional<uint8_t> peek_key(Machine& machine, const KeyboardState& k);
// Takes the key that peek_key reported, from where peek_key found it (both bytes of an
// extended key).
void take_key(Machine& machine, KeyboardState& k);
// Discards every key typed so far (not the type-ahead buffer), then waits for one and throws
// it away; the wait is for `what` (a prompt's key, or the title's).
void wait_for_fresh_key(Machine& machine, Awaited what);

}  // namespace ruvo
