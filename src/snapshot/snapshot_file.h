#pragma once
// A snapshot as a file (the resume file): a header, then the state block and the transcript,
// the payload, kept as the header says (see payload_compression.h).
//
//   0   8  magic "RUVOSNAP"
//   8   4  format version (2; format 1 had no compression field and always used zlib)
//  12   8  the game's identity (a hash of what start-up loaded from its data files)
//  20   4  size of the state block
//  24   4  size of the payload (state block and transcript) as it is
//  28   8  how the payload is kept: "stored" or "zlib", in ASCII, padded with zeros
//  36   4  size of the payload as kept, which follows the header
//  40   4  CRC-32 of the payload as kept
//  44      the payload as kept
//
// Numbers are little-endian. The transcript follows the state block in the payload: the
// count of completed lines (8 bytes), the kept lines (4 bytes: how many; then each as 4 bytes
// of length and its bytes) and the line not yet ended (4 bytes of length and its bytes).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "snapshot/payload_compression.h"
#include "snapshot/snapshot_state.h"

namespace ruvo {

struct Program;

// No snapshot file is larger (its payload is at most 64 MB before compression).
inline constexpr std::size_t kLargestSnapshotFile = 72 << 20;

// A snapshot held in memory: the state block and the transcript as they stood.
struct StoredSnapshot {
  std::vector<uint8_t> state;
  std::deque<std::string> lines;
  std::string partial;
  uint64_t completed = 0;
};

// The snapshot of the moment, which must admit one (snapshot_refusal), and its file bytes.
StoredSnapshot take_snapshot(Program& program);
// What writing a file takes from the program: the game's identity and the saved fields. Taken
// once, it lets a writer on a thread of its own write files without the program.
struct SnapshotWriting {
  uint64_t identity = 0;
  const std::vector<SavedField>* fields = nullptr;
};
SnapshotWriting snapshot_writing(Program& program);
// The file keeps its payload as `compression` says (the browser's build writes it stored).
std::vector<uint8_t> encode_snapshot_file(const StoredSnapshot& snapshot,
                                          const SnapshotWriting& writing,
                                          Compression compression = default_compression());
// The snapshot in `file`, or a sentence saying why it is refused: not a snapshot, another
// version's, another game's, kept in a way this build cannot read, truncated or damaged.
std::variant<StoredSnapshot, std::string> decode_snapshot_file(std::span<const uint8_t> file,
                                                               Program& program);
// The game's identity that `file` records, when it is a snapshot of a format this build reads
// (its header is not checked further).
std::optional<uint64_t> recorded_identity(std::span<const uint8_t> file);
// Puts a snapshot back into the run-time (one that take_snapshot or decode_snapshot_file gave).
void restore_snapshot(Program& program, StoredSnapshot snapshot);

}  // namespace ruvo
