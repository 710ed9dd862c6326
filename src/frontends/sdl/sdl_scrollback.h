#pragma once
// Reading back the main window's text: the machine's transcript (each screen line as it
// scrolled, the typed lines with it) shown over the whole screen, text area and picture, in
// the game's font through the window's overlay; the last row says how to leave. PgUp, PgDn
// and the mouse wheel move through it; Esc or End leaves it, and so does any other key, which
// then goes to the game. The game's screen memory is never touched, and the game does not
// run while the history is shown (the window holds it inside a wait for the player).

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace ruvo {

class Machine;
class SdlDisplay;
class Transcript;

inline constexpr int kScrollbackRows = 24;      // rows of history above the row that explains
inline constexpr int kScrollbackPage = 23;      // PgUp and PgDn keep one row of the page before
inline constexpr int kScrollbackWheelRows = 3;  // one notch of the wheel

// The rows shown when `back` rows of the history are hidden below them (0: the newest row,
// the line being typed, at the bottom), with the explaining row last.
std::vector<std::string> scrollback_rows(const Transcript& transcript, int back);
// How far back the history can be moved: its top row at the top of the screen.
int scrollback_limit(const Transcript& transcript);

// Shows the history, moved `back` rows from its end to begin with, until the player leaves
// it. Returns the event that left it when the game (or the window) should see it: a key
// other than Esc and End, the window closed.
std::optional<SDL_Event> show_scrollback(SdlDisplay& display, const Machine& machine, int back);

}  // namespace ruvo
