#pragma once
// The resume file written off the game's thread. The game's thread hands over each moment as
// the game asks for a line; a thread of the writer's own encodes it and replaces the file in
// one step (AtomicFile), so the line editor never waits for the disk.
//
// A hand-over waits only while the moment before it is still being written: so the file on
// the disk is at every instant the last moment handed over or the one before, whatever
// stops the process. A person never waits (a write takes milliseconds, typing a line longer);
// lines that come faster than the disk takes them (a pipe) are paced by it.
//
// Waking the thread is a system call, which a busy machine may turn into a wait of
// milliseconds: a hand-over may leave it to a later nudge, made while the game waits for the
// player's keys.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "snapshot/snapshot_file.h"
#include "snapshot/undo_history.h"

namespace ruvo {

class MomentWriter {
 public:
  // `prepare` runs once on the writer's thread before the first write; an error it returns
  // (not empty) is the writer's, and then nothing is written.
  MomentWriter(std::filesystem::path file, SnapshotWriting writing,
               std::function<std::string()> prepare);
  // Writes the moment in hand, then stops the thread.
  ~MomentWriter();
  MomentWriter(const MomentWriter&) = delete;
  MomentWriter& operator=(const MomentWriter&) = delete;

  // Copies the history's current moment into the writer's own buffers (kept from one moment
  // to the next, so that a hand-over allocates next to nothing) for the thread to write: at
  // once with `tell_now`, otherwise at the next nudge (or hand-over, or flush).
  void hand(const UndoHistory& history, bool tell_now);
  // Wakes the thread for a moment handed over without telling it.
  void nudge();
  // Waits until every moment handed over is on the disk: the first error, or empty.
  std::string flush();

 private:
  void write_moments();

  const std::filesystem::path file_;
  const SnapshotWriting encoding_;
  std::function<std::string()> prepare_;
  std::mutex mutex_;
  std::condition_variable changed_;
  StoredSnapshot moment_;  // the game's thread fills it only while the thread is idle
  bool waiting_ = false;   // moment_ holds a moment to write
  bool told_ = false;      // the thread may write it
  bool writing_ = false;
  bool stopping_ = false;
  std::string error_;
  std::thread thread_;  // last: it starts once the rest is in place
};

}  // namespace ruvo
