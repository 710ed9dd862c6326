#pragma once
// Headless front end: virtual time, input from a script, outputs on request.

#include <cstdint>

#include "startup/platform/front_end.h"

namespace ruvo {

class HeadlessFrontEnd : public FrontEnd {
 public:
  void next_frame(Machine& machine) override;
  void keyboard_idle(Machine& machine) override;
  uint64_t frames() const { return frames_; }

 private:
  uint64_t frames_ = 0;
};

}  // namespace ruvo
