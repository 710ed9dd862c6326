#pragma once
// The state block in a snapshot file: each saved field as a record of its name and its bytes
// (docs/snapshot-format.md), so that a later build, whose fields differ, still reads it.
//
//   4  the number of records; then each record:
//   1  the length of the name, then the name (ASCII: "console.InputCursor")
//   4  the size of the value, then the value (field_codec.h)

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ruvo {

struct Program;
struct SavedField;

struct FieldRecord {
  std::string_view name;
  std::span<const uint8_t> value;
};

// Appends the records of the block `state` (captured by this build).
void write_state_records(const std::vector<SavedField>& fields, std::span<const uint8_t> state,
                         std::vector<uint8_t>& out);
// The records of a section that write_state_records made (by any build), or nullopt when it
// does not parse to its end.
std::optional<std::vector<FieldRecord>> read_state_records(std::span<const uint8_t> section);
// This build's block from records: a field without a record keeps the value it has in the
// running program (resumed at the start of a run: a new game's); a record of a field this
// build does not have is skipped. Or a sentence saying why the records cannot be continued:
// a field of another size, a value the field cannot hold, a state the program could not
// have made.
std::variant<std::vector<uint8_t>, std::string> state_from_records(
    Program& program, const std::vector<FieldRecord>& records);

}  // namespace ruvo
