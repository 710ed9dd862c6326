#pragma once
// The resume file written off the game's thread. The game's thread hands over each moment as
// the game asks for a line; a thread of the writer's own encodes it and replaces the file in
// one step (AtomicFile), so the line editor never waits for the disk.
//
// A hand-over waits only while the moment before it is still being written: so the file on
// the disk is at every instant the last moment handed over or the one before, whatever
// stops the process. A person never waits (a write takes milliseconds, typing a line longer);
// lines that come faster than the disk takes them (a pipe) are paced by it.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "snapshot/snapshot_file.h"

namespace ruvo {

class MomentWriter {
 public:
  // `prepare` runs once on the writer's thread before the first write; an error it returns
  // (not empty) is the writer's, and then nothing is written.
  MomentWriter(std::filesystem::path file, uint64_t identity, std::function<std::string()> prepare);
  // Writes the moment in hand, then stops the thread.
  ~MomentWriter();
  MomentWriter(const MomentWriter&) = delete;
  MomentWriter& operator=(const MomentWriter&) = delete;

  void hand(StoredSnapshot moment);
  // Waits until every moment handed over is on the disk: the first error, or empty.
  std::string flush();

 private:
  void write_moments();

  const std::filesystem::path file_;
  const uint64_t identity_;
  std::function<std::string()> prepare_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<StoredSnapshot> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  std::string error_;
  std::thread thread_;  // last: it starts once the rest is in place
};

}  // namespace ruvo
