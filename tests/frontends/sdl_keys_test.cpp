// Window keys as PC keystrokes.
#include "frontends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace ruvo {
namespace {

std::optional<std::pair<int, int>> key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
  SDL_KeyboardEvent event{};
  event.keysym.sym = code;
  event.keysym.mod = mod;
  const auto stroke = key_for_event(event);
  if (!stroke) return std::nullopt;
  return std::pair<int, int>{stroke->ascii, stroke->scan};
}

TEST(SdlKeys, EditingAndFunctionKeysHaveTheirScanCodes) {
  using K = std::optional<std::pair<int, int>>;
  EXPECT_EQ(key(SDLK_RETURN), K({0x0D, 0x1C}));
  EXPECT_EQ(key(SDLK_KP_ENTER), K({0x0D, 0x1C}));
  EXPECT_EQ(key(SDLK_ESCAPE), K({0x1B, 0x01}));
  EXPECT_EQ(key(SDLK_TAB), K({0x09, 0x0F}));
  EXPECT_EQ(key(SDLK_BACKSPACE), K({0x08, 0x0E}));
  EXPECT_EQ(key(SDLK_DELETE), K({0, 0x53}));
  EXPECT_EQ(key(SDLK_LEFT), K({0, 0x4B}));
  EXPECT_EQ(key(SDLK_LEFT, KMOD_LCTRL), K({0, 0x73}));
  EXPECT_EQ(key(SDLK_RIGHT, KMOD_RCTRL), K({0, 0x74}));
  EXPECT_EQ(key(SDLK_HOME), K({0, 0x47}));
  EXPECT_EQ(key(SDLK_F1), K({0, 0x3B}));
  EXPECT_EQ(key(SDLK_F10), K({0, 0x44}));
  EXPECT_EQ(key(SDLK_KP_4), K({0, 0x4B}));   // keypad without Num Lock
  EXPECT_EQ(key(SDLK_KP_4, KMOD_NUM), K());  // with it: the digit comes as text
  EXPECT_EQ(key(SDLK_a), K());               // printable keys come as text
  EXPECT_EQ(key(SDLK_c, KMOD_LCTRL), K());   // Ctrl-C is nothing
  EXPECT_EQ(key(SDLK_F11), K());             // the window's own keys
}

TEST(SdlKeys, TextGivesItsPrintableAsciiCharacters) {
  const auto keys = keys_for_text("a\xC3\xA9!");  // the accented letter has no PC key here
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].ascii, 'a');
  EXPECT_EQ(keys[0].scan, 0x1E);
  EXPECT_EQ(keys[1].ascii, '!');
}

}  // namespace
}  // namespace ruvo
