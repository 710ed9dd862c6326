/*
 * Passes a single snapshot buffer between the game's thread and a writer thread. The game's thread
 * fills it only when neither waiting_ nor writing_ is set; the writer clears waiting_ and sets
 * writing_ in one locked step, then encodes without the lock. Both sides sleep on the same
 * condition variable, so each change is announced to all and each waiter tests its own condition.
 */
#include "app/moment_writer.h"

#include <pthread.h>
#include <sched.h>

#include "machine/atomic_file.h"
#include "snapshot/resume_file.h"

namespace ruvo {

MomentWriter::MomentWriter(std::filesystem::path file, SnapshotWriting writing,
                           std::function<std::string()> prepare)
    : file_(std::move(file)),
      encoding_(writing),
      prepare_(std::move(prepare)),
      thread_([this] { write_moments(); }) {}

MomentWriter::~MomentWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void MomentWriter::hand(const UndoHistory& history, bool tell_now) {
  std::unique_lock lock(mutex_);
  if (waiting_ && !told_) {
    told_ = true;
    changed_.notify_all();
  }
  // An untold moment would never be written, and this wait never end, had it not been released
  // just above.
  changed_.wait(lock, [this] { return !writing_ && !waiting_; });
  const std::vector<uint8_t>& state = history.current_state();
  moment_.state.assign(state.begin(), state.end());
  history.copy_current_lines(moment_.lines);
  moment_.partial = history.current_partial();
  moment_.completed = history.current_completed();
  waiting_ = true;
  told_ = tell_now;
  lock.unlock();
  if (tell_now) changed_.notify_all();
}

void MomentWriter::nudge() {
  std::unique_lock lock(mutex_);
  if (!waiting_ || told_) return;
  told_ = true;
  lock.unlock();
  changed_.notify_all();
}

std::string MomentWriter::flush() {
  std::unique_lock lock(mutex_);
  told_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !writing_ && !waiting_; });
  return error_;
}

void MomentWriter::write_moments() {
  // The writer yields to the game's thread: woken by a hand-over, it does not take the
  // processor from the thread that woke it.
  // (The browser's build has no threads: it keeps its moments in its own storage and never
  // starts a writer.)
#ifndef __EMSCRIPTEN__
  const sched_param no_priority{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &no_priority);
#endif
  bool prepared = false, held_back = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return (waiting_ && told_) || stopping_; });
    // Stopping alone ends the loop. A moment still waiting is written first, told or not, and the
    // next round returns.
    if (!waiting_) return;
    waiting_ = false;
    writing_ = true;
    lock.unlock();
    std::string error;
    if (!prepared) {
      prepared = true;
      AtomicFile::remove_leftovers(file_);
      if (prepare_) error = prepare_();
      // A failed preparation holds back every later write too, not just this one.
      held_back = !error.empty();
    }
    if (!held_back) error = write_file_atomically(file_, encode_snapshot_file(moment_, encoding_));
    lock.lock();
    // Keeps the first error; later successes do not clear it, so each flush reports it.
    if (error_.empty()) error_ = error;
    writing_ = false;
    changed_.notify_all();
  }
}

}  // namespace ruvo
