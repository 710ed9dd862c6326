#pragma once
// What the player is being waited for. The system says so around each of its waits for the
// player (the game cannot see it); the machine decides when the player is awaited and tells
// the front end what for (FrontEnd::player_awaited, where the contract is written down).

#include <cstdint>

namespace ruvo {

enum class Awaited : uint8_t {
  kNothing,     // nothing said: the system computes, draws or animates. A program that polls
                // for a key without saying why (a plain DOS program, a test) waits with this.
  kLine,        // the line editor waits for a key of the line being typed
  kMore,        // "<MORE>" waits for any key after a screenful of text
  kKey,         // a prompt waits for any key (the disk and printer prompts)
  kTitle,       // the title picture waits for any key
  kMenuChoice,  // an open menu waits for a choice (the mouse or the key pointer)
};

class Machine;

// Says what the player is waited for while it lives, and restores what was said before. A
// scope that says something other than what is in force begins a new wait; one that says the
// same continues the wait in force, and so does the outer wait when an inner one ends.
class AwaitingPlayer {
 public:
  AwaitingPlayer(Machine& machine, Awaited what);
  ~AwaitingPlayer();
  AwaitingPlayer(const AwaitingPlayer&) = delete;
  AwaitingPlayer& operator=(const AwaitingPlayer&) = delete;

  // What the machine knows of one wait: what for, and whether the front end has been told.
  struct Wait {
    Awaited what = Awaited::kNothing;
    bool reported = false;

    template <class Fields>
    void describe(Fields& f) {
      f.saved("what", what);
      f.saved("reported", reported);
    }
  };

 private:
  Machine& machine_;
  Wait before_;
};

}  // namespace ruvo
