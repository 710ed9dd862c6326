// The undo history's chunks, compressed one by one with a reused zlib stream where the build
// has zlib (RUVO_ZLIB); without it (the browser's build) they stay as they are.
#include "snapshot/undo_history.h"

#if RUVO_ZLIB
#include <zlib.h>
#endif

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "snapshot/snapshot_state.h"
#include "startup/program.h"

namespace ruvo {
namespace {

#if RUVO_ZLIB
// zlib's fastest setting, with a window as large as a chunk.
constexpr int kLevel = 1;
constexpr int kWindowBits = 12;
constexpr int kMemoryLevel = 8;
#endif

// Counts capacity, not length, so it must be asked of the string stored in lines_: a copy may have
// another capacity, and memory_ would drift.
std::size_t line_cost(const std::string& line) {
  return sizeof(std::string) + line.capacity();
}

}  // namespace

struct UndoHistory::Chunk {
  std::vector<uint8_t> bytes;
  bool compressed = false;
  std::size_t cost() const { return sizeof(Chunk) + 2 * sizeof(void*) + bytes.capacity(); }
};

// One deflate and one inflate stream, reset for each chunk (setting them up anew would
// cost more than compressing a chunk).
#if RUVO_ZLIB
class UndoHistory::Compressor {
 public:
  Compressor() {
    if (deflateInit2(&deflate_, kLevel, Z_DEFLATED, kWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK ||
        inflateInit2(&inflate_, kWindowBits) != Z_OK)
      throw std::bad_alloc();
  }
  ~Compressor() {
    deflateEnd(&deflate_);
    inflateEnd(&inflate_);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  void compress(Chunk& chunk) {
    deflateReset(&deflate_);
    buffer_.resize(deflateBound(&deflate_, chunk.bytes.size()));
    deflate_.next_in = chunk.bytes.data();
    deflate_.avail_in = static_cast<uInt>(chunk.bytes.size());
    deflate_.next_out = buffer_.data();
    deflate_.avail_out = static_cast<uInt>(buffer_.size());
    // The buffer holds deflateBound's worst case, so the stream ends; where it does not, the
    // chunk stays as it was, uncompressed.
    if (deflate(&deflate_, Z_FINISH) != Z_STREAM_END) return;
    chunk.bytes = std::vector<uint8_t>(buffer_.begin(), buffer_.begin() + deflate_.total_out);
    chunk.compressed = true;
  }

  // `raw` must be exactly as long as the chunk was before compression. Chunks still waiting are
  // copied as they are, so undo need not wait for compress_some.
  void decompress(const Chunk& chunk, std::span<uint8_t> raw) {
    if (!chunk.compressed) {
      std::copy(chunk.bytes.begin(), chunk.bytes.end(), raw.begin());
      return;
    }
    inflateReset(&inflate_);
    inflate_.next_in = const_cast<Bytef*>(chunk.bytes.data());
    inflate_.avail_in = static_cast<uInt>(chunk.bytes.size());
    inflate_.next_out = raw.data();
    inflate_.avail_out = static_cast<uInt>(raw.size());
    if (inflate(&inflate_, Z_FINISH) != Z_STREAM_END || inflate_.total_out != raw.size())
      throw std::logic_error("an undo chunk does not decompress");
  }

 private:
  z_stream deflate_{};
  z_stream inflate_{};
  std::vector<uint8_t> buffer_;
};
#else
// Without zlib the chunks stay as they are: the memory limit then holds fewer moments.
class UndoHistory::Compressor {
 public:
  void compress(Chunk&) {}
  void decompress(const Chunk& chunk, std::span<uint8_t> raw) {
    std::copy(chunk.bytes.begin(), chunk.bytes.end(), raw.begin());
  }
};
#endif

UndoHistory::UndoHistory(std::size_t memory_limit, Compression compression)
    : memory_limit_(memory_limit),
      compression_(compression),
      compressor_(std::make_unique<Compressor>()) {}

// Defined here because Chunk and Compressor are complete types only in this file, and destroying
// the members needs them.
UndoHistory::~UndoHistory() = default;

void UndoHistory::remember(Program& program) {
  if (!snapshot_refusal(program).empty()) return;
  forget_after_current();
  capture_state(program, scratch_);
  const Moment* before = moments_.empty() ? nullptr : &moments_[current_];
  Moment moment;
  const std::size_t size = scratch_.size();
  for (std::size_t at = 0, i = 0; at < size; at += kChunkBytes, ++i) {
    const std::size_t length = std::min(kChunkBytes, size - at);
    if (before && std::memcmp(&scratch_[at], &current_state_[at], length) == 0) {
      moment.chunks.push_back(before->chunks[i]);
    } else {
      auto chunk = std::make_shared<Chunk>();
      chunk->bytes.assign(&scratch_[at], &scratch_[at] + length);
      memory_ += chunk->cost();
      uncompressed_.push_back(chunk);
      moment.chunks.push_back(std::move(chunk));
    }
  }
  const Transcript& transcript = program.machine.transcript;
  moment.completed = transcript.lines_completed();
  moment.partial = transcript.partial();
  add_lines(program);
  memory_ += cost(moment);
  moments_.push_back(std::move(moment));
  current_ = moments_.size() - 1;
  std::swap(current_state_, scratch_);
  if (compression_ == Compression::kWhileWaiting) {
    while (uncompressed_.size() > kMostUncompressed) compress_some();
  }
  if (memory_ <= memory_limit_) return;
  while (!uncompressed_.empty()) compress_some();
  while (memory_ > memory_limit_ && moments_.size() > 1) drop_oldest();
}

void UndoHistory::compress_some() {
  for (std::size_t done = 0; done < kChunksAtATime && !uncompressed_.empty();) {
    const std::shared_ptr<Chunk> chunk = uncompressed_.front().lock();
    uncompressed_.pop_front();
    // A chunk already gone does not count towards kChunksAtATime: with 3 dead entries among the
    // first 11, one call removes all 11 and compresses 8.
    if (!chunk) continue;  // its moments were dropped
    memory_ -= chunk->cost();
    compressor_->compress(*chunk);
    memory_ += chunk->cost();
    ++done;
  }
}

bool UndoHistory::undo(Program& program) {
  if (moments_.empty() || current_ == 0 || !snapshot_refusal(program).empty()) return false;
  put_back(program, current_ - 1);
  return true;
}

bool UndoHistory::redo(Program& program) {
  // Adding to current_ also covers an empty history (1 >= 0), where size() - 1 would wrap.
  if (current_ + 1 >= moments_.size() || !snapshot_refusal(program).empty()) return false;
  put_back(program, current_ + 1);
  return true;
}

std::deque<std::string> UndoHistory::current_lines() const {
  std::deque<std::string> lines;
  copy_current_lines(lines);
  return lines;
}

void UndoHistory::copy_current_lines(std::deque<std::string>& lines) const {
  const uint64_t end = moments_[current_].completed;
  const uint64_t from = std::max(first_line_, end - std::min<uint64_t>(end, Transcript::kMaxLines));
  lines.assign(lines_.begin() + static_cast<std::ptrdiff_t>(from - first_line_),
               lines_.begin() + static_cast<std::ptrdiff_t>(end - first_line_));
}

const std::string& UndoHistory::current_partial() const {
  return moments_[current_].partial;
}

uint64_t UndoHistory::current_completed() const {
  return moments_[current_].completed;
}

void UndoHistory::put_back(Program& program, std::size_t index) {
  const Moment& moment = moments_[index];
  // Set before current_lines() is called below, which reads it. No moment is removed here, so redo
  // can return until the next remember.
  current_ = index;
  for (std::size_t i = 0; i < moment.chunks.size(); ++i) {
    const std::size_t at = i * kChunkBytes;
    const std::size_t length = std::min(kChunkBytes, current_state_.size() - at);
    compressor_->decompress(*moment.chunks[i], {&current_state_[at], length});
  }
  // current_state_ now holds the whole block of this moment, which the next remember relies on
  // when it compares.
  restore_state(program, current_state_);
  program.machine.transcript.restore(current_lines(), moment.partial, moment.completed);
}

// Lines the transcript completed since the last one kept are added; those it no longer holds
// are lost (over kMaxLines in one line of input).
void UndoHistory::add_lines(const Program& program) {
  const Transcript& transcript = program.machine.transcript;
  const std::deque<std::string>& kept = transcript.lines();
  const uint64_t end = transcript.lines_completed();
  const uint64_t oldest = end - kept.size();
  if (lines_.empty() || first_line_ + lines_.size() < oldest) {
    for (const std::string& line : lines_) memory_ -= line_cost(line);
    lines_.clear();
    first_line_ = oldest;
  }
  for (uint64_t i = first_line_ + lines_.size(); i < end; ++i) {
    lines_.push_back(kept[i - oldest]);
    memory_ += line_cost(lines_.back());
  }
}

// The memory of a moment about to go: its chunks that no other moment shares, and its own.
void UndoHistory::forget(const Moment& moment) {
  // Must run while the moment is still in moments_: a use count of 1 then means that it is the
  // chunk's last owner. The weak pointers in uncompressed_ do not count.
  for (const std::shared_ptr<Chunk>& chunk : moment.chunks)
    if (chunk.use_count() == 1) memory_ -= chunk->cost();
  memory_ -= cost(moment);
}

void UndoHistory::drop_oldest() {
  forget(moments_.front());
  moments_.pop_front();
  // The indices shift down by one. remember calls this with the newest of at least two moments
  // current, so current_ is at least 1.
  --current_;
  // The oldest moment left needs the kMaxLines lines before it.
  const uint64_t needed = moments_.front().completed;
  while (!lines_.empty() && first_line_ + Transcript::kMaxLines < needed) {
    memory_ -= line_cost(lines_.front());
    lines_.pop_front();
    ++first_line_;
  }
}

// The moments after the current one (undone) go, and so do the lines only they had.
void UndoHistory::forget_after_current() {
  if (moments_.empty()) return;
  while (moments_.size() > current_ + 1) {
    forget(moments_.back());
    moments_.pop_back();
  }
  const uint64_t end = moments_[current_].completed;
  while (!lines_.empty() && first_line_ + lines_.size() > end) {
    memory_ -= line_cost(lines_.back());
    lines_.pop_back();
  }
}

// Counts the pointers to the chunks but not the chunks, which are charged apart because moments
// share them.
std::size_t UndoHistory::cost(const Moment& moment) const {
  return sizeof(Moment) + moment.chunks.capacity() * sizeof(moment.chunks[0]) +
         moment.partial.capacity();
}

}  // namespace ruvo
