// The snapshot file: every size is checked against the bytes there are before anything is
// read, and nothing reaches the run-time before the whole file was found sound.
#include "snapshot/snapshot_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <string_view>

#include "snapshot/older_formats.h"
#include "snapshot/snapshot_state.h"
#include "snapshot/state_records.h"
#include "startup/program.h"

namespace ruvo {
namespace {

constexpr std::array<uint8_t, 8> kMagic = {'R', 'U', 'V', 'O', 'S', 'N', 'A', 'P'};
constexpr uint32_t kFormatVersion = 3;
// Format 1's header lacks the compression's name (its payload is always zlib's).
constexpr std::size_t kHeaderSize = 44, kFormat1HeaderSize = 36;
constexpr std::size_t kCompressionNameSize = 8;
// Far more than a payload can be (the state block and 10,000 lines of text).
constexpr uint32_t kLargestPayload = 64 << 20;

// Writes the lowest byte first: put(out, 0x0102, 4) appends 02 01 00 00. Bits above the given
// number of bytes are dropped without notice, so the value must fit.
void put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void put_text(std::vector<uint8_t>& out, std::string_view text) {
  put(out, text.size(), 4);
  out.insert(out.end(), text.begin(), text.end());
}

// Reads little-endian numbers and texts from a span, failing (and staying failed) at its end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // at_ never passes the end, so the subtraction cannot wrap. A failed read leaves at_ where it
  // was.
  std::optional<uint64_t> number(int size) {
    if (bytes_.size() - at_ < static_cast<std::size_t>(size)) return std::nullopt;
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += size;
    return value;
  }
  std::optional<std::string> text() {
    const std::optional<uint64_t> size = number(4);
    // The length comes from the file, so it is held against the bytes left before a string of that
    // size is made.
    if (!size || bytes_.size() - at_ < *size) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), *size);
    at_ += *size;
    return text;
  }
  // Makes no check of its own: the caller must first have seen that left() is at least `size`.
  std::span<const uint8_t> take(std::size_t size) {
    const std::span<const uint8_t> part = bytes_.subspan(at_, size);
    at_ += size;
    return part;
  }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t at_ = 0;
};

// The transcript after the state section: true when it parses to the payload's end.
bool read_transcript(Reader& reader, StoredSnapshot& snapshot) {
  const std::optional<uint64_t> completed = reader.number(8);
  const std::optional<uint64_t> count = reader.number(4);
  // The kept lines are among the completed ones, so a count of 3 with 2 completed is refused. A
  // huge count needs no limit here, as each line takes at least its 4 length bytes and the loop
  // stops when they run out.
  if (!completed || !count || *count > *completed) return false;
  snapshot.completed = *completed;
  for (uint64_t i = 0; i < *count; ++i) {
    std::optional<std::string> line = reader.text();
    if (!line) return false;
    snapshot.lines.push_back(std::move(*line));
  }
  std::optional<std::string> partial = reader.text();
  if (!partial || reader.left() != 0) return false;
  snapshot.partial = std::move(*partial);
  return true;
}

// This build's block from a payload's state section: records (format 3), or a block laid out
// as format 1's (formats 1 and 2).
std::variant<std::vector<uint8_t>, std::string> read_state(std::span<const uint8_t> section,
                                                           uint64_t version, Program& program) {
  if (version >= 3) {
    const std::optional<std::vector<FieldRecord>> records = read_state_records(section);
    if (!records) return std::string("it is damaged (its fields do not parse)");
    return state_from_records(program, *records);
  }
  if (section.size() != kFormat1StateSize)
    return std::string("it was written by another build of ruvo");
  // Holds the values format1_records had to rearrange, so it is declared outside the call and
  // lives until state_from_records has finished with the records.
  std::deque<std::vector<uint8_t>> converted;
  return state_from_records(program, format1_records(section, converted));
}

}  // namespace

StoredSnapshot take_snapshot(Program& program) {
  StoredSnapshot snapshot;
  capture_state(program, snapshot.state);
  const Transcript& transcript = program.machine.transcript;
  snapshot.lines = transcript.lines();
  snapshot.partial = transcript.partial();
  snapshot.completed = transcript.lines_completed();
  return snapshot;
}

// The pointer leads to the static table inside saved_fields, which is built once and not changed
// afterwards, so it stays valid when the writer no longer has the program.
SnapshotWriting snapshot_writing(Program& program) {
  return {game_identity(program), &saved_fields(program)};
}

std::vector<uint8_t> encode_snapshot_file(const StoredSnapshot& snapshot,
                                          const SnapshotWriting& writing, Compression compression) {
  std::vector<uint8_t> payload;
  write_state_records(*writing.fields, snapshot.state, payload);
  // Measured between the records and the transcript: this is where decode_snapshot_file splits the
  // payload again. It counts bytes before compression.
  const std::size_t state_bytes = payload.size();
  put(payload, snapshot.completed, 8);
  put(payload, snapshot.lines.size(), 4);
  for (const std::string& line : snapshot.lines) put_text(payload, line);
  put_text(payload, snapshot.partial);

  const PackedPayload packed = pack_payload(payload, compression);
  std::vector<uint8_t> file(kMagic.begin(), kMagic.end());
  put(file, kFormatVersion, 4);
  put(file, writing.identity, 8);
  put(file, state_bytes, 4);
  put(file, payload.size(), 4);
  // Taken from what pack_payload did, not from the argument, since it may fall back to stored.
  const std::string_view name = compression_name(packed.compression);
  file.insert(file.end(), name.begin(), name.end());
  // Pads the name with zeros to its fixed width: "zlib" gets four, "stored" two. A name longer
  // than kCompressionNameSize would make this cut the file instead.
  file.resize(file.size() + kCompressionNameSize - name.size());
  put(file, packed.bytes.size(), 4);
  put(file, crc32_of(packed.bytes), 4);
  file.insert(file.end(), packed.bytes.begin(), packed.bytes.end());
  return file;
}

std::variant<StoredSnapshot, std::string> decode_snapshot_file(std::span<const uint8_t> file,
                                                               Program& program) {
  if (file.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
    return "it is not a ruvo snapshot";
  Reader header(file.subspan(kMagic.size()));
  const auto version = header.number(4);
  if (!version) return "it is truncated";
  if (*version < 1 || *version > kFormatVersion)
    return "it was written by another version of ruvo (format " + std::to_string(*version) +
           "; this one reads formats 1 to " + std::to_string(kFormatVersion) + ")";
  const auto identity = header.number(8);
  const auto state_bytes = header.number(4);
  const auto payload_size = header.number(4);
  // Format 1 records no name, so it gets the one its payloads imply and then takes the same path
  // as the later formats.
  std::string_view name = "zlib";
  if (*version >= 2) {
    if (header.left() < kCompressionNameSize) return "it is truncated";
    const std::span<const uint8_t> field = header.take(kCompressionNameSize);
    name = {reinterpret_cast<const char*>(field.data()), field.size()};
    // A name that fills all eight bytes has no zero; find then gives npos and substr keeps the
    // whole field.
    name = name.substr(0, name.find('\0'));
  }
  const auto packed_size = header.number(4);
  const auto crc = header.number(4);
  // One test covers every number above. If identity fails with 4 to 7 bytes left, state_bytes
  // still succeeds, but at most 3 remain and all later reads fail, so a checksum that was read
  // proves the rest were too.
  if (!crc) return "it is truncated";
  const std::optional<Compression> compression = compression_named(name);
  if (!compression) {
    // Only a name of lowercase letters is quoted in the message; anything else is taken for
    // damage, which keeps stray bytes out of the text.
    const bool readable = !name.empty() && std::all_of(name.begin(), name.end(),
                                                       [](char c) { return c >= 'a' && c <= 'z'; });
    if (!readable) return "it is damaged (its compression has no name)";
    return "it is kept as \"" + std::string(name) + "\", which this build of ruvo cannot read";
  }
  if (*identity != game_identity(program)) return "it belongs to another game";
  const std::size_t header_size = *version == 1 ? kFormat1HeaderSize : kHeaderSize;
  // Cannot wrap: the checksum is the header's last field, and reading it showed that the file has
  // at least header_size bytes.
  const std::size_t body = file.size() - header_size;
  if (body < *packed_size) return "it is truncated";
  if (body > *packed_size) return "it is damaged (bytes after its end)";
  const std::span<const uint8_t> packed = file.subspan(header_size);
  if (crc32_of(packed) != *crc) return "it is damaged (its checksum does not match)";
  // Checked before unpack_payload allocates payload_size bytes. The first comparison also keeps
  // the two cuts at state_bytes below, subspan and first, inside the payload.
  if (*payload_size < *state_bytes || *payload_size > kLargestPayload)
    return "it is damaged (impossible sizes)";
  std::variant<std::vector<uint8_t>, std::string> payload =
      unpack_payload(packed, *compression, *payload_size);
  if (std::string* refusal = std::get_if<std::string>(&payload)) return std::move(*refusal);
  const std::span<const uint8_t> whole = std::get<std::vector<uint8_t>>(payload);
  Reader transcript(whole.subspan(*state_bytes));
  StoredSnapshot snapshot;
  if (!read_transcript(transcript, snapshot))
    return "it is damaged (its transcript does not parse)";
  std::variant<std::vector<uint8_t>, std::string> state =
      read_state(whole.first(*state_bytes), *version, program);
  if (std::string* refusal = std::get_if<std::string>(&state)) return std::move(*refusal);
  snapshot.state = std::get<std::vector<uint8_t>>(std::move(state));
  return snapshot;
}

// The identity follows the version directly in each format accepted here, so no other part of the
// header matters. A file cut off inside the identity gives nullopt as well.
std::optional<uint64_t> recorded_identity(std::span<const uint8_t> file) {
  if (file.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
    return std::nullopt;
  Reader header(file.subspan(kMagic.size()));
  const auto version = header.number(4);
  if (!version || *version < 1 || *version > kFormatVersion) return std::nullopt;
  return header.number(8);
}

// Takes the snapshot by value because the transcript's texts are moved out of it; a caller that
// needs it again must pass a copy.
void restore_snapshot(Program& program, StoredSnapshot snapshot) {
  restore_state(program, snapshot.state);
  program.machine.transcript.restore(std::move(snapshot.lines), std::move(snapshot.partial),
                                     snapshot.completed);
}

}  // namespace ruvo
