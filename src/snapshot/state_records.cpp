/*
 * Converts between a raw state block and a list of named records. Writing walks the field list and
 * encodes each field from its offset in the block. Reading checks only the framing and returns
 * views into the input, so those bytes must outlive the records. Rebuilding then matches records
 * to fields by name, whatever their order, and checks the values.
 */
#include "snapshot/state_records.h"

#include <algorithm>

#include "snapshot/snapshot_state.h"

namespace ruvo {
namespace {

// Low byte first, the order get32 expects: 0x1234 in 4 bytes becomes 34 12 00 00.
void put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t get32(std::span<const uint8_t> bytes) {
  // Widened before shifting, since a byte of 0x80 or more shifted by 24 would overflow a signed
  // int.
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

}  // namespace

void write_state_records(const std::vector<SavedField>& fields, std::span<const uint8_t> state,
                         std::vector<uint8_t>& out) {
  put(out, fields.size(), 4);
  for (const SavedField& field : fields) {
    // One length byte limits a name to 255 characters.
    put(out, field.name.size(), 1);
    out.insert(out.end(), field.name.begin(), field.name.end());
    put(out, field.encoded_size, 4);
    // Must append exactly encoded_size bytes, or the reader loses its place in the records that
    // follow.
    field.encode(state.data() + field.offset, out);
  }
}

std::optional<std::vector<FieldRecord>> read_state_records(std::span<const uint8_t> section) {
  if (section.size() < 4) return std::nullopt;
  const uint32_t count = get32(section);
  section = section.subspan(4);
  // Every record takes at least five bytes: a count larger than that allows is damage.
  if (count > section.size() / 5) return std::nullopt;
  std::vector<FieldRecord> records;
  records.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    // The empty test comes first because size() - 1 would wrap at zero. A 3-letter name needs 1 +
    // 3 + 4 = 8 bytes.
    if (section.empty() || section.size() - 1 < std::size_t{section[0]} + 4) return std::nullopt;
    const std::size_t name_size = section[0];
    const std::string_view name(reinterpret_cast<const char*>(section.data() + 1), name_size);
    const uint32_t size = get32(section.subspan(1 + name_size));
    section = section.subspan(1 + name_size + 4);
    if (section.size() < size) return std::nullopt;
    records.push_back({name, section.first(size)});
    section = section.subspan(size);
  }
  if (!section.empty()) return std::nullopt;
  return records;
}

std::variant<std::vector<uint8_t>, std::string> state_from_records(
    Program& program, const std::vector<FieldRecord>& records) {
  std::vector<const FieldRecord*> by_name;
  for (const FieldRecord& record : records) by_name.push_back(&record);
  std::sort(by_name.begin(), by_name.end(),
            [](const FieldRecord* a, const FieldRecord* b) { return a->name < b->name; });
  // Sorting made equal names neighbours; the binary search below would silently pick one of them.
  for (std::size_t i = 1; i < by_name.size(); ++i)
    if (by_name[i - 1]->name == by_name[i]->name)
      return "it is damaged (" + std::string(by_name[i]->name) + " is there twice)";

  std::vector<uint8_t> state;
  capture_state(program, state);
  for (const SavedField& field : saved_fields(program)) {
    const auto found = std::lower_bound(
        by_name.begin(), by_name.end(), field.name,
        [](const FieldRecord* record, const std::string& name) { return record->name < name; });
    // lower_bound gives the first name not less than the wanted one, which may be a different
    // name.
    if (found == by_name.end() || (*found)->name != field.name) continue;
    const std::span<const uint8_t> value = (*found)->value;
    if (value.size() != field.encoded_size)
      return "it cannot be continued: its " + field.name + " has " + std::to_string(value.size()) +
             " bytes, where this build of ruvo keeps " + std::to_string(field.encoded_size);
    if (!field.decode(value, state.data() + field.offset))
      return "it is damaged (" + field.name + " holds a value it cannot have)";
  }
  // Values that decode singly may still contradict each other, so the finished block is checked
  // whole.
  const std::string fault = state_fault(program, state);
  if (!fault.empty()) return "it is damaged (" + fault + ")";
  return state;
}

}  // namespace ruvo
