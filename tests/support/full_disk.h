#pragma once
// A disk that fills up: while one lives, the host refuses to let a file grow beyond `bytes`.

#include <signal.h>
#include <sys/resource.h>

namespace ruvo::test {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes = 1000) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_{};
};

}  // namespace ruvo::test
