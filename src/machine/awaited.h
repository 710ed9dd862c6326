#pragma once
// What the player is being waited for. The system says so around each of its waits for the
// player (the game cannot see it); the machine decides when such a wait has begun and tells
// the front end (FrontEnd::player_awaited).

#include <cstdint>

namespace ruvo {

enum class Awaited : uint8_t {
  kNothing,     // the system computes, draws or animates; it polls only to look for keys
  kLine,        // the line editor waits for a key of the line being typed
  kKey,         // "<MORE>" or a prompt waits for any key
  kMenuChoice,  // an open menu waits for a choice (the mouse or the key pointer)
};

class Machine;

// Says what the player is waited for while it lives, and restores what was said before.
class AwaitingPlayer {
 public:
  AwaitingPlayer(Machine& machine, Awaited what);
  ~AwaitingPlayer();
  AwaitingPlayer(const AwaitingPlayer&) = delete;
  AwaitingPlayer& operator=(const AwaitingPlayer&) = delete;

 private:
  Machine& machine_;
  Awaited before_;
};

}  // namespace ruvo
