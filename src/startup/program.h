#pragma once
// The context of start-up, the roof: the Runtime with start-up's own state.

#include "services/runtime.h"
#include "startup/startup_state.h"

namespace ruvo {

struct Program : Runtime {
  using Runtime::Runtime;
  StartupState startup;
};

}  // namespace ruvo
