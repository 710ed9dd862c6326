#include "frontends/sdl/sdl_scrollback.h"

#include <algorithm>
#include <string_view>

#include "frontends/sdl/sdl_display.h"
#include "machine/machine.h"

namespace ruvo {
namespace {

constexpr const char* kHowToLeave =
    " PgUp, PgDn, the wheel: scroll the text    Esc, End or typing: back to the game";

constexpr std::size_t kRowColumns = 80;

// The history's rows: the completed lines, then the line being typed, each in rows of the
// screen's width (a typed line longer than a row goes on in the next, as the editor showed it).
// A typed line ends with the editor's CR; what the game wrote after it starts a row of its own,
// and so does what it wrote on a row begun without a scroll (the start-up line stands above
// the game's first), where rows only passed over are left out.
std::vector<std::string> history_rows(const Transcript& transcript) {
  std::vector<std::string> rows;
  const auto add_rows = [&rows](std::string_view text) {
    if (text.empty()) rows.emplace_back();
    for (std::size_t at = 0; at < text.size(); at += kRowColumns)
      rows.emplace_back(text.substr(at, kRowColumns));
  };
  const auto add = [&add_rows](std::string_view line) {
    for (std::size_t cr; (cr = line.find('\r')) != std::string_view::npos;) {
      add_rows(line.substr(0, cr));
      line.remove_prefix(cr + 1);
      if (line.empty()) return;
    }
    add_rows(line);
  };
  // `current`: the line being typed, whose last row (the one the window is on) is kept blank
  // or not.
  const auto add_shown = [&add](std::string_view line, const std::vector<std::size_t>& starts,
                                bool current) {
    std::size_t begin = 0;
    for (std::size_t n = 0; n <= starts.size(); ++n) {
      const std::size_t end = n < starts.size() ? starts[n] : line.size();
      const std::string_view row = line.substr(begin, end - begin);
      if (starts.empty() || row.find_first_not_of(' ') != std::string_view::npos ||
          (current && n == starts.size()))
        add(row);
      begin = end;
    }
  };
  uint64_t number = transcript.lines_completed() - transcript.lines().size();
  for (const std::string& line : transcript.lines())
    add_shown(line, transcript.row_starts(number++), false);
  add_shown(transcript.partial(), transcript.row_starts(number), true);
  return rows;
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
  return std::max(0, static_cast<int>(history_rows(transcript).size()) - kScrollbackRows);
}

std::vector<std::string> scrollback_rows(const Transcript& transcript, int back) {
  const std::vector<std::string> history = history_rows(transcript);
  const int count = static_cast<int>(history.size());
  back = std::clamp(back, 0, std::max(0, count - kScrollbackRows));
  const int end = count - back;
  std::vector<std::string> rows;
  for (int index = end - kScrollbackRows; index < end; ++index)
    rows.push_back(index < 0 ? std::string() : history[static_cast<std::size_t>(index)]);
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
