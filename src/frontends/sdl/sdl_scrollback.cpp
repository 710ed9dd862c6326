/*
 * Runs its own event loop over the transcript until an event ends it. Each pass clamps the
 * position, rebuilds the overlay rows from the transcript and presents them, then waits for one
 * event, which scrolls, leaves, or is ignored. On leaving, the layer is hidden and the whole frame
 * is drawn again, and the event that ended it goes back to the caller unless it was Esc or End.
 */
#include "frontends/sdl/sdl_scrollback.h"

#include <algorithm>

#include "frontends/sdl/sdl_display.h"
#include "machine/machine.h"

namespace ruvo {
namespace {

constexpr const char* kHowToLeave =
    " PgUp, PgDn, the wheel: scroll the text    Esc, End or typing: back to the game";

// The history's rows: the completed lines, then the line being typed.
int history_rows(const Transcript& transcript) {
  // The line being typed counts even when it is empty, so there is always at least one row.
  return static_cast<int>(transcript.lines().size()) + 1;
}

const std::string& history_row(const Transcript& transcript, int index) {
  const auto& lines = transcript.lines();
  return index < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(index)]
                                                : transcript.partial();
}

// The scroll a key or the wheel asks for, in rows back (negative: forward); nullopt for an
// event that has nothing to do with the history.
std::optional<int> scroll_of(const SDL_Event& event) {
  if (event.type == SDL_MOUSEWHEEL) return event.wheel.y * kScrollbackWheelRows;
  if (event.type != SDL_KEYDOWN) return std::nullopt;
  switch (event.key.keysym.sym) {
    case SDLK_PAGEUP:
      return kScrollbackPage;
    case SDLK_PAGEDOWN:
      return -kScrollbackPage;
    case SDLK_UP:
      return 1;
    case SDLK_DOWN:
      return -1;
    default:
      return std::nullopt;
  }
}

bool leaves_quietly(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN &&
         (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_END);
}

bool leaves_for_the_game(const SDL_Event& event) {
  if (event.type == SDL_QUIT || event.type == SDL_TEXTINPUT) return true;
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keycode code = event.key.keysym.sym;
  const bool modifier = code == SDLK_LSHIFT || code == SDLK_RSHIFT || code == SDLK_LCTRL ||
                        code == SDLK_RCTRL || code == SDLK_LALT || code == SDLK_RALT ||
                        code == SDLK_LGUI || code == SDLK_RGUI || code == SDLK_CAPSLOCK;
  // A printable key arrives again as text, which is what the game is given.
  return !modifier && (code < SDLK_SPACE || code > SDLK_z);
}

}  // namespace

int scrollback_limit(const Transcript& transcript) {
  // With 30 completed lines there are 31 rows, of which 24 fit, so the limit is 7; a history that
  // fits gives 0.
  return std::max(0, history_rows(transcript) - kScrollbackRows);
}

std::vector<std::string> scrollback_rows(const Transcript& transcript, int back) {
  back = std::clamp(back, 0, scrollback_limit(transcript));
  const int end = history_rows(transcript) - back;
  std::vector<std::string> rows;
  // A short history is padded with blank rows on top: with 5 rows and back 0, index runs from -19
  // to 4, giving 19 blanks and then the 5 rows.
  for (int index = end - kScrollbackRows; index < end; ++index)
    rows.push_back(index < 0 ? std::string() : history_row(transcript, index));
  rows.emplace_back(kHowToLeave);
  return rows;
}

std::optional<SDL_Event> show_scrollback(SdlDisplay& display, const Machine& machine, int back) {
  Overlay& overlay = display.overlay();
  const Transcript& transcript = machine.transcript;
  std::optional<SDL_Event> leaving;
  bool shown = false;
  for (;;) {
    // Clamping the kept value, not just the rows drawn, means that scrolling past an end leaves no
    // surplus to be scrolled back first.
    back = std::clamp(back, 0, scrollback_limit(transcript));
    overlay.show(OverlayLayer::kScrollback, 0, scrollback_rows(transcript, back));
    display.present(machine.ega, !shown);
    shown = true;
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) break;
    if (event.type == SDL_WINDOWEVENT) display.invalidate();
    // Scrolling is tested first because the key codes of PgUp, PgDn and the arrows lie above
    // SDLK_z, so leaves_for_the_game would take them as keys for the game. Esc and End are tested
    // before it for the same reason.
    if (const std::optional<int> scroll = scroll_of(event)) {
      back += *scroll;
    } else if (leaves_quietly(event)) {
      break;
    } else if (leaves_for_the_game(event)) {
      leaving = event;
      break;
    }
  }
  overlay.hide(OverlayLayer::kScrollback);
  display.present(machine.ega, true);
  return leaving;
}

}  // namespace ruvo
