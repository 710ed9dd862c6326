// Key translation. Printable characters come from text input so that every keyboard layout
// types what its keys show; the keys below have no text and come from key events.
#include "frontends/sdl/sdl_keys.h"

#include <array>
#include <utility>

#include "machine/pc_keys.h"

namespace ruvo {
namespace {

constexpr std::array<std::pair<SDL_Keycode, KeyStroke>, 10> kEditingKeys = {{
    {SDLK_RETURN, kKeyEnter},
    {SDLK_KP_ENTER, kKeyEnter},
    {SDLK_ESCAPE, kKeyEscape},
    {SDLK_TAB, kKeyTab},
    {SDLK_BACKSPACE, kKeyBackspace},
    {SDLK_DELETE, kKeyDelete},
    {SDLK_UP, kKeyUp},
    {SDLK_DOWN, kKeyDown},
    {SDLK_HOME, kKeyHome},
    {SDLK_END, kKeyEnd},
}};

constexpr std::array<std::pair<SDL_Keycode, KeyStroke>, 7> kKeypadKeys = {{
    {SDLK_KP_4, kKeyLeft},
    {SDLK_KP_6, kKeyRight},
    {SDLK_KP_8, kKeyUp},
    {SDLK_KP_2, kKeyDown},
    {SDLK_KP_7, kKeyHome},
    {SDLK_KP_1, kKeyEnd},
    {SDLK_KP_PERIOD, kKeyDelete},
}};

}  // namespace

std::optional<KeyStroke> key_for_event(const SDL_KeyboardEvent& event) {
  const SDL_Keycode code = event.keysym.sym;
  const bool ctrl = event.keysym.mod & KMOD_CTRL;
  if (code == SDLK_LEFT) return ctrl ? kKeyCtrlLeft : kKeyLeft;
  if (code == SDLK_RIGHT) return ctrl ? kKeyCtrlRight : kKeyRight;
  if (code >= SDLK_F1 && code <= SDLK_F10)
    return function_key(static_cast<int>(code - SDLK_F1) + 1);
  for (const auto& [sdl_code, key] : kEditingKeys)
    if (sdl_code == code) return key;
  // The keypad's editing keys work without Num Lock; with it the keypad types digits as text.
  if (event.keysym.mod & KMOD_NUM) return std::nullopt;
  for (const auto& [sdl_code, key] : kKeypadKeys)
    if (sdl_code == code)
      return (ctrl && key.scan == kKeyLeft.scan)    ? kKeyCtrlLeft
             : (ctrl && key.scan == kKeyRight.scan) ? kKeyCtrlRight
                                                    : key;
  return std::nullopt;
}

std::vector<KeyStroke> keys_for_text(const char* utf8) {
  std::vector<KeyStroke> keys;
  for (const char* c = utf8; *c; ++c)
    if (const std::optional<KeyStroke> key = key_for_char(*c)) keys.push_back(*key);  // ASCII only
  return keys;
}

}  // namespace ruvo
