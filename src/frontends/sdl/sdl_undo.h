#pragma once
// Ctrl+Z and Ctrl+Y in the window: undo and redo of whole lines of input through the
// LineHistory the program hands over. A key asks; the next wait for the player carries it out
// if the game waits for a line, and a short notice over the frame says what came of it.

#include <SDL.h>

#include <chrono>
#include <optional>

namespace ruvo {

class LineHistory;
class Machine;
class Overlay;

class UndoKeys {
 public:
  void use(LineHistory& history) { history_ = &history; }
  // True when the key is Ctrl+Z or Ctrl+Y: it is taken, the game does not see it.
  bool take(const SDL_KeyboardEvent& key);
  // At a wait for the player: what was asked is done (or refused) and the notice shown.
  void carry_out(Machine& machine, Overlay& overlay);
  // The notice goes once its time is up.
  void expire(Overlay& overlay);

 private:
  enum class Asked { kUndo, kRedo };
  LineHistory* history_ = nullptr;
  std::optional<Asked> asked_;
  std::optional<std::chrono::steady_clock::time_point> notice_until_;
};

}  // namespace ruvo
