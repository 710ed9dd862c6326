#pragma once
// A whole Runtime on a machine whose drives a test mounts, with a front end that answers
// every key wait with Enter.

#include <memory>

#include "startup/program.h"
#include "machine/front_end.h"
#include "machine/machine.h"

namespace ruvo::test {

class EnterFrontEnd : public FrontEnd {
 public:
  void next_frame(Machine&) override {}
  void player_awaited(Machine& machine, const PlayerWait&) override {
    ++waits;
    machine.keyboard.push({0x0D, 0x1C});
  }
  int waits = 0;
};

struct TestRuntime {
  explicit TestRuntime(Drives drives = {})
      : machine(std::make_unique<Machine>(front_end, std::move(drives), PrinterDevice())),
        rt(std::make_unique<Program>(*machine)) {}
  EnterFrontEnd front_end;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Program> rt;
};

}  // namespace ruvo::test
