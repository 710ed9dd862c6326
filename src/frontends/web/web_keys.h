#pragma once
// The page's key events as PC keystrokes. A key event's `key` names what the key types in
// the player's layout ("a", "?", "Enter", "ArrowLeft", "F5"), so every layout types what its
// keys show; the keypad's editing keys without Num Lock come as their editing names.

#include <optional>
#include <string_view>

#include "machine/keyboard.h"

namespace ruvo {

struct WebKey {
  std::string_view key;  // the event's `key`
  bool ctrl = false;
  bool alt = false;
};

// The keystroke of a key event; nullopt for keys the game has no use for (modifiers, dead
// keys, characters outside printable ASCII, Ctrl with a character: Ctrl+Alt is AltGr).
std::optional<KeyStroke> key_for_web_event(const WebKey& event);

}  // namespace ruvo
