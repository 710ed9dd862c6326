/*
 * Splits undo and redo into a request and its execution. The key handler only records what was
 * asked, and carry_out later consumes it, changes the machine through the history if it can, and
 * posts a notice with a deadline. expire has to be called repeatedly for that notice to go away.
 */
#include "frontends/sdl/sdl_undo.h"

#include <string>
#include <vector>

#include "frontends/sdl/sdl_overlay.h"
#include "machine/line_history.h"
#include "machine/machine.h"

namespace ruvo {
namespace {

constexpr auto kNoticeTime = std::chrono::milliseconds(1500);

// The notice, centred on the top row (the status line).
std::vector<std::string> notice(const std::string& text) {
  // "Undone" gets (80 - 6) / 2 = 37 spaces. The text must not be longer than the row, since the
  // unsigned subtraction would wrap.
  return {std::string((kTextColumns - text.size()) / 2, ' ') + text};
}

}  // namespace

bool UndoKeys::take(const SDL_KeyboardEvent& key) {
  if (!(key.keysym.mod & KMOD_CTRL) || (key.keysym.mod & KMOD_ALT)) return false;
  if (key.keysym.sym == SDLK_z) {
    asked_ = Asked::kUndo;
  } else if (key.keysym.sym == SDLK_y) {
    asked_ = Asked::kRedo;
  } else {
    return false;
  }
  return true;
}

void UndoKeys::carry_out(Machine& machine, Overlay& overlay) {
  if (!asked_) return;
  const bool undo = *asked_ == Asked::kUndo;
  // Cleared before the outcome is known, so a refused request is not tried again at the next wait.
  asked_.reset();
  std::string text;
  if (machine.awaited() != Awaited::kLine) {
    text = undo ? "Undo works at the prompt" : "Redo works at the prompt";
  } else if (history_ && (undo ? history_->undo(machine) : history_->redo(machine))) {
    text = undo ? "Undone" : "Redone";
  } else {
    text = undo ? "Nothing to undo" : "Nothing to redo";
  }
  overlay.show(OverlayLayer::kNotice, 0, notice(text));
  notice_until_ = std::chrono::steady_clock::now() + kNoticeTime;
}

void UndoKeys::expire(Overlay& overlay) {
  if (!notice_until_ || std::chrono::steady_clock::now() < *notice_until_) return;
  notice_until_.reset();
  overlay.hide(OverlayLayer::kNotice);
}

}  // namespace ruvo
