#pragma once
// The state of the whole run-time as one block of bytes: every field that the state structs
// declare saved (their describe(), see state_fields.h), one after the other as they lie in
// memory. The undo history keeps such blocks; a snapshot file keeps the same fields by name
// (snapshot_file.h). Not the transcript (a snapshot keeps it apart), nor what the structs
// declare not saved: the host's handles and the tables that start-up loads from the game's data
// files and never changes (their hash, the game's identity, stands for them).
//
// Taken only while the game waits for a new line of input (FrontEnd::player_awaited with a
// kLine wait): all the state of a line wait lives in the state structs, so putting a block
// back during any line wait makes the game go on from the moment it was taken.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ruvo {

struct Program;

// One saved field: its stable name ("console.InputCursor"), where it lies in the block, how
// many bytes it takes in a snapshot file, the values it may hold (each element of an array,
// the value of an optional; none: any value of its type), and how it is written and read.
struct SavedField {
  std::string name;
  std::size_t offset = 0, size = 0;
  std::size_t encoded_size = 0;
  std::optional<std::pair<int64_t, int64_t>> range;
  // For a number, an array of numbers or an optional number: the size of each number in the
  // file, and whether it is signed (0 for a struct); an optional's flag comes first.
  std::size_t number_size = 0;
  bool number_signed = false, optional = false;
  void (*encode)(const uint8_t* field, std::vector<uint8_t>& out) = nullptr;
  // False when the bytes are no value of the field (a boolean other than 0 or 1).
  bool (*decode)(std::span<const uint8_t> encoded, uint8_t* field) = nullptr;
};

// The saved fields in the block's order (the same for every Program of one build).
const std::vector<SavedField>& saved_fields(Program& program);
// The size of the block.
std::size_t state_size(Program& program);
// Why no snapshot can be taken now; empty when one can.
std::string snapshot_refusal(const Program& program);
// The block of the moment, into `state` (resized to state_size()).
void capture_state(Program& program, std::vector<uint8_t>& state);
// Puts a block back; `state` has state_size() bytes and was captured by this build, or
// built from a snapshot file and found sound by state_fault.
void restore_state(Program& program, std::span<const uint8_t> state);
// What in the block the running program could not have made (a field outside its range, a
// count past its buffer), as a phrase naming the field; empty when nothing. The program's
// state is as it was afterwards.
std::string state_fault(Program& program, std::span<const uint8_t> state);
// A hash of what start-up loaded from the game's data files.
uint64_t game_identity(const Program& program);

}  // namespace ruvo
