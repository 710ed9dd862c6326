#pragma once
// SDL key events and text input as PC keystrokes.

#include <SDL.h>

#include <optional>
#include <vector>

#include "machine/keyboard.h"

namespace ruvo {

// The editing and function keys (printable keys come through text input).
std::optional<KeyStroke> key_for_event(const SDL_KeyboardEvent& event);

// The keystrokes of a text input event: its printable ASCII characters.
std::vector<KeyStroke> keys_for_text(const char* utf8);

}  // namespace ruvo
