#pragma once
// A front end that counts what the machine asks of it, records each moment the player is
// awaited, and can feed keys then.
#include <deque>
#include <vector>

#include "machine/front_end.h"
#include "machine/machine.h"

namespace ruvo::testing {

class FakeFrontEnd : public FrontEnd {
 public:
  void next_frame(Machine&) override { ++frames; }
  void player_awaited(Machine& machine, const PlayerWait& wait) override {
    ++idles;
    waits.push_back(wait);
    if (!keys_when_idle.empty()) {
      machine.keyboard.push(keys_when_idle.front());
      keys_when_idle.pop_front();
    }
  }
  void mouse_read(Machine&) override { ++mouse_reads; }
  void key_taken(Machine&) override { ++keys_taken; }
  void bell() override { ++bells; }

  int frames = 0, idles = 0, mouse_reads = 0, keys_taken = 0, bells = 0;
  std::deque<KeyStroke> keys_when_idle;
  std::vector<PlayerWait> waits;
};

}  // namespace ruvo::testing
