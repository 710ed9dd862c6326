#pragma once
// Keys typed faster than the program takes them, for the front ends that take keys from the
// host (window, script, page): they wait here while
// the 16-key BIOS buffer is full and move into it, in order, as the program takes keys, so
// none is lost (the program sees what a bigger buffer would give it).

#include <deque>

#include "machine/keyboard.h"

namespace ruvo {

class KeyQueue {
 public:
  void add(KeyStroke key) { keys_.push_back(key); }
  // Moves queued keys into the buffer while it has room.
  void refill(Keyboard& keyboard);
  bool empty() const { return keys_.empty(); }

 private:
  std::deque<KeyStroke> keys_;
};

}  // namespace ruvo
