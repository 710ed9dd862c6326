#pragma once
// The state of the whole run-time as one block of bytes: the memory image and the processor,
// every subsystem's state, the adapter, the keyboard buffer, the mouse, the printer echo and
// the picture the area shows. Not the transcript (a snapshot keeps it apart), the open host
// files (there must be none), the drives or the printer device (the host's), nor the tables
// that start-up loads from the game's data files and never changes (their hash, the game's
// identity, stands for them).
//
// Taken only while the game waits for a new line of input (FrontEnd::player_awaited with a
// kLine wait): all the state of a line wait lives in the state structs, so putting a block
// back during any line wait makes the game go on from the moment it was taken.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ruvo {

struct Program;

// The size of the block (the same for every moment and every Program of one build of ruvo).
std::size_t state_size(Program& program);
// Why no snapshot can be taken now; empty when one can.
std::string snapshot_refusal(const Program& program);
// The block of the moment, into `state` (resized to state_size()).
void capture_state(Program& program, std::vector<uint8_t>& state);
// Puts a block back; `state` has state_size() bytes and was captured by this build.
void restore_state(Program& program, std::span<const uint8_t> state);
// A hash of what start-up loaded from the game's data files.
uint64_t game_identity(const Program& program);

}  // namespace ruvo
