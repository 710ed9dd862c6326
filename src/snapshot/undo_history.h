#pragma once
// The undo history: the run-time at the start of each line of input, oldest first, held in
// bounded memory.
//
// Each moment's state block is cut into chunks; a chunk that did not change since the moment
// before is shared with it, a changed one is copied. So a moment costs the chunks that its
// line of input changed (the text area, the stack, a new picture). The copies are compressed
// with zlib at its fastest setting later, a few at a time, while the game waits for the
// player (compress_some), so that remembering a moment costs little more than comparing it;
// only when more than kMostUncompressed wait does remember compress the surplus itself.
// The transcript's lines are kept once, for all moments. When the memory passes the limit,
// whatever waits is compressed, and then the oldest moments are dropped.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace ruvo {

struct Program;

class UndoHistory {
 public:
  static constexpr std::size_t kDefaultMemoryLimit = 8 << 20;
  static constexpr std::size_t kChunkBytes = 4096;
  // Chunks compressed by one compress_some (about a quarter of a millisecond).
  static constexpr std::size_t kChunksAtATime = 8;
  // Chunks left to compress after which remember compresses some itself (a player who types
  // faster than compress_some is called).
  static constexpr std::size_t kMostUncompressed = 256;

  enum class Compression {
    kWhileWaiting,  // compress_some while the player thinks, remember past kMostUncompressed
    kWhenFull,      // only when the memory passes the limit
  };

  explicit UndoHistory(std::size_t memory_limit = kDefaultMemoryLimit,
                       Compression compression = Compression::kWhileWaiting);
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // The game begins waiting for a new line: the moment is remembered after the current one,
  // and the moments undone before it are forgotten. Nothing is remembered when the moment
  // admits no snapshot (snapshot_refusal).
  void remember(Program& program);
  // Puts back the moment before the current one: false when there is none.
  bool undo(Program& program);
  // Puts back the moment after the current one (one undone since the last remember): false
  // when there is none.
  bool redo(Program& program);
  // Compresses up to kChunksAtATime of the chunks copied by remember.
  void compress_some();

  // The current moment's state block and transcript, as a snapshot file holds them; false
  // when nothing was remembered.
  bool has_current() const { return !moments_.empty(); }
  const std::vector<uint8_t>& current_state() const { return current_state_; }
  std::deque<std::string> current_lines() const;
  // The same lines put into `lines`, reusing the room it holds.
  void copy_current_lines(std::deque<std::string>& lines) const;
  const std::string& current_partial() const;
  uint64_t current_completed() const;

  std::size_t moments() const { return moments_.size(); }
  // Bytes held: the compressed chunks, the transcript's lines and the bookkeeping.
  std::size_t memory_used() const { return memory_; }

 private:
  struct Chunk;
  struct Moment {
    std::vector<std::shared_ptr<Chunk>> chunks;
    uint64_t completed = 0;  // the transcript's completed lines
    std::string partial;
  };
  class Compressor;

  void put_back(Program& program, std::size_t index);
  void add_lines(const Program& program);
  void drop_oldest();
  void forget_after_current();
  void forget(const Moment& moment);
  std::size_t cost(const Moment& moment) const;

  std::size_t memory_limit_;
  Compression compression_;
  std::deque<Moment> moments_;
  std::size_t current_ = 0;             // the moment the game is at (when there are any)
  std::vector<uint8_t> current_state_;  // its state block, whole
  std::vector<uint8_t> scratch_;
  std::deque<std::string> lines_;  // the transcript's lines from index first_line_ on
  uint64_t first_line_ = 0;
  std::size_t memory_ = 0;
  std::deque<std::weak_ptr<Chunk>> uncompressed_;  // copied by remember, oldest first
  std::unique_ptr<Compressor> compressor_;
};

}  // namespace ruvo
