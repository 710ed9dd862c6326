#include "app/moment_writer.h"

#include "machine/atomic_file.h"
#include "snapshot/resume_file.h"

namespace ruvo {

MomentWriter::MomentWriter(std::filesystem::path file, uint64_t identity,
                           std::function<std::string()> prepare)
    : file_(std::move(file)),
      identity_(identity),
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

void MomentWriter::hand(StoredSnapshot moment) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !writing_ && !waiting_; });
  waiting_ = std::move(moment);
  lock.unlock();
  changed_.notify_all();
}

std::string MomentWriter::flush() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !writing_ && !waiting_; });
  return error_;
}

void MomentWriter::write_moments() {
  bool prepared = false, held_back = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ || stopping_; });
    if (!waiting_) return;
    const StoredSnapshot moment = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    lock.unlock();
    std::string error;
    if (!prepared) {
      prepared = true;
      AtomicFile::remove_leftovers(file_);
      if (prepare_) error = prepare_();
      held_back = !error.empty();
    }
    if (!held_back) error = write_file_atomically(file_, encode_snapshot_file(moment, identity_));
    lock.lock();
    if (error_.empty()) error_ = error;
    writing_ = false;
    changed_.notify_all();
  }
}

}  // namespace ruvo
