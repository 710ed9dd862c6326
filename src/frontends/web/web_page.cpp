// The calls into the page's script; each forwards to Module.ruvoPage (ruvo-page.js).
#include "frontends/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

namespace ruvo {
namespace {

// The subarray is a view into the program's memory, not a copy, and covers the whole 640 x 350 x 4
// = 896000 bytes whatever the rectangle. It shows later changes to the frame and is detached if
// the memory grows, so it holds good only during this call.
EM_JS(void, js_present, (const uint8_t* rgba, int x, int y, int width, int height), {
  Module.ruvoPage.present(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4), x, y, width, height);
});
// The await suspends the C++ stack until the page's promise settles, and the browser runs its
// events meanwhile. Key and mouse callbacks can therefore change the front end's state before this
// returns.
EM_ASYNC_JS(int, js_wait, (int frames, int for_player),
            { return await Module.ruvoPage.wait(frames, for_player != 0); });
// Unlike present, this passes a copy made by slice, since the script goes on using the pixels
// across an await. An 8 x 14 cell comes to 448 bytes.
EM_ASYNC_JS(void, js_blink_until_woken,
            (const uint8_t* other, int size, int x, int y, int width, int height, int frames), {
              await Module.ruvoPage.blinkUntilWoken(HEAPU8.slice(other, other + size), x, y, width,
                                                    height, frames);
            });
EM_ASYNC_JS(void, js_sleep_until_woken, (), { await Module.ruvoPage.sleepUntilWoken(); });
// Stays synchronous because input callbacks call it while the program may be suspended in one of
// the awaits, and a second suspension from there would fail.
EM_JS(void, js_wake, (), { Module.ruvoPage.wake(); });
EM_JS(void, js_bell, (), { Module.ruvoPage.bell(); });
EM_JS(void, js_toggle_fullscreen, (), { Module.ruvoPage.toggleFullscreen(); });
EM_ASYNC_JS(void, js_load_storage, (), { await Module.ruvoPage.loadStorage(); });
EM_ASYNC_JS(int, js_open_linked_game, (),
            { return await Module.ruvoPage.openLinkedGame() ? 1 : 0; });
EM_ASYNC_JS(int, js_keep_file, (const char* path),
            { return await Module.ruvoPage.keepFile(UTF8ToString(path)); });
EM_JS(void, js_store_transcript, (), { Module.ruvoPage.storeTranscript(); });
EM_JS(void, js_set_game, (const char* title, const char* folder),
      { Module.ruvoPage.setGame(UTF8ToString(title), UTF8ToString(folder)); });
// allocateUTF8 puts the name in malloc memory that the caller must free; 0 stands for no game.
EM_JS(char*, js_take_opened_game, (), {
  const folder = Module.ruvoPage.takeOpenedGame();
  return folder ? allocateUTF8(folder) : 0;
});
// Looks at the property without taking it, so the answer can be asked for after each wait.
EM_JS(int, js_game_opened, (), { return Module.ruvoPage.openedGame ? 1 : 0; });
EM_ASYNC_JS(void, js_offer_moment, (const char* folder, const char* path),
            { await Module.ruvoPage.offerMoment(UTF8ToString(folder), UTF8ToString(path)); });
// Nothing is awaited here, so the bytes are copied and the caller may release its own on return.
EM_JS(void, js_keep_moment, (const uint8_t* bytes, int size),
      { Module.ruvoPage.keepMoment(HEAPU8.slice(bytes, bytes + size)); });
EM_ASYNC_JS(int, js_ask_to_continue, (const char* refusal),
            { return await Module.ruvoPage.askToContinue(UTF8ToString(refusal)) ? 1 : 0; });
EM_JS(void, js_show_message, (const char* text),
      { Module.ruvoPage.showMessage(UTF8ToString(text)); });
EM_JS(int, js_wants_fixed_clock, (), { return Module.ruvoPage.fixedClock ? 1 : 0; });
EM_JS(void, js_line, (int kind, const char* text),
      { Module.ruvoPage.line(kind, UTF8ToString(text)); });
// The key handler needs the route before it returns, as its result tells the browser whether the
// key was consumed.
EM_JS(int, js_key_route, (), { return Module.ruvoPage.keyRoute(); });

}  // namespace

void page_present(const uint8_t* rgba, int x, int y, int width, int height) {
  js_present(rgba, x, y, width, height);
}
bool page_wait(int frames, bool for_player) {
  return js_wait(frames, for_player) != 0;
}
void page_blink_until_woken(std::span<const uint8_t> other, int x, int y, int width, int height,
                            int frames) {
  js_blink_until_woken(other.data(), static_cast<int>(other.size()), x, y, width, height, frames);
}
void page_sleep_until_woken() {
  js_sleep_until_woken();
}
void page_wake() {
  js_wake();
}
void page_bell() {
  js_bell();
}
void page_toggle_fullscreen() {
  js_toggle_fullscreen();
}
void page_load_storage() {
  js_load_storage();
}
bool page_open_linked_game() {
  return js_open_linked_game() != 0;
}
bool page_keep_file(const std::string& path) {
  return js_keep_file(path.c_str()) != 0;
}
void page_store_transcript() {
  js_store_transcript();
}
void page_set_game(const std::string& title, const std::string& save_folder) {
  js_set_game(title.c_str(), save_folder.c_str());
}
// The name is copied into the string before its buffer is freed; an empty result means that no
// game was opened.
std::string page_take_opened_game() {
  char* folder = js_take_opened_game();
  if (!folder) return {};
  std::string taken(folder);
  std::free(folder);
  return taken;
}
bool page_game_opened() {
  return js_game_opened() != 0;
}
void page_offer_moment(const std::string& save_folder, const std::string& path) {
  js_offer_moment(save_folder.c_str(), path.c_str());
}
void page_keep_moment(std::span<const uint8_t> file) {
  js_keep_moment(file.data(), static_cast<int>(file.size()));
}
bool page_ask_to_continue(const std::string& refusal) {
  return js_ask_to_continue(refusal.c_str()) != 0;
}
void page_show_message(const std::string& text) {
  js_show_message(text.c_str());
}
bool page_wants_fixed_clock() {
  return js_wants_fixed_clock() != 0;
}
void page_line(int kind, const std::string& text) {
  js_line(kind, text.c_str());
}
// The cast is unchecked: the script's numbers and the values of KeyRoute must change together.
KeyRoute page_key_route() {
  return static_cast<KeyRoute>(js_key_route());
}

}  // namespace ruvo
