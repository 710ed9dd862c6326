#pragma once
// The page's script as the program sees it (ruvo-page.js holds the other side). Waits give
// the control back to the browser until they end (the program is built with Asyncify).

#include <cstdint>
#include <span>
#include <string>

namespace ruvo {

// Shows the rectangle (x, y, width, height) of a 640x350 frame of RGBA bytes on the page's
// screen; the rest of the screen stays as it was.
void page_present(const uint8_t* rgba, int x, int y, int width, int height);
// Returns after `frames` animation frames of the page (0: once the browser has run its
// events), or earlier when an input event came: true then. `for_player`: the program waits
// for the player and has no key left (the page tells its tests so).
bool page_wait(int frames, bool for_player = false);
// Returns once an input event came or a game was opened on the page (the program waits for
// the player meanwhile). Until then the page shows the screen's rectangle (x, y, width,
// height) and `other` (its RGBA bytes, line after line) in turn, `frames` frames each: a
// blinking cursor goes on without the program.
void page_blink_until_woken(std::span<const uint8_t> other, int x, int y, int width, int height,
                            int frames);
// Returns once an input event came or a game was opened on the page (the program waits for
// the player meanwhile).
void page_sleep_until_woken();
// Ends a page_wait (or one of the sleeps above) early: an input event came.
void page_wake();
void page_bell();
void page_toggle_fullscreen();

// Loads the saved files of every game from the browser's storage (at start, once).
void page_load_storage();
// Opens the game folder that the page's address names (?game=PATH, beside the page) as a game
// the player opened; true too when it names none. False when it cannot be opened: the player
// is told why.
bool page_open_linked_game();
// Writes the file the game just wrote as a whole (a saved game) to the browser's storage and
// waits until it is there: false when the storage refused it (the player is told why).
bool page_keep_file(const std::string& path);
// Writes the printer's transcript to the browser's storage if it changed, in the background.
void page_store_transcript();
// The game being played: its name for the page, and its folder of saved files.
void page_set_game(const std::string& title, const std::string& save_folder);
// The folder of a game the player opened on the page, taken once; empty when there is none.
std::string page_take_opened_game();
bool page_game_opened();
// Puts the newest moment the browser keeps for the game whose saved files are in
// `save_folder` into the file `path` (or removes the file there when it keeps none).
void page_offer_moment(const std::string& save_folder, const std::string& path);
// Keeps the run's moment (a snapshot file's bytes) in the browser's storage, in the background.
void page_keep_moment(std::span<const uint8_t> file);
// Asks the player whether to continue the moment shown (with `refusal` empty), or tells them
// why it cannot be continued; true: continue.
bool page_ask_to_continue(const std::string& refusal);
// A message for the player on the page (an error that stops the game).
void page_show_message(const std::string& text);
// Headless runs' fixed clock was asked for (the tests' exact comparisons).
bool page_wants_fixed_clock();

// A line of the line stream for the page's text view, which screen readers read out.
void page_line(int kind, const std::string& text);
// Where the page's key events belong, by the focus.
enum class KeyRoute {
  kGame,     // every key the game knows
  kEntry,    // the game's text field: the characters come as its input, the other keys here
  kControls  // a button or a dialog of the page: only the function keys go to the game
};
KeyRoute page_key_route();

}  // namespace ruvo
