// The queue in front of the BIOS keyboard buffer.
#include "frontends/capture/key_queue.h"

namespace ruvo {

void KeyQueue::refill(Keyboard& keyboard) {
  while (!keys_.empty() && keyboard.push(keys_.front())) keys_.pop_front();
}

}  // namespace ruvo
