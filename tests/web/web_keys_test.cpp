// The page's key events as PC keystrokes, by the event's key name and modifiers.
#include "frontends/web/web_keys.h"

#include <gtest/gtest.h>

#include "machine/pc_keys.h"

namespace ruvo {
namespace {

TEST(WebKeys, KeyNamesBecomeTheirKeystrokes) {
  const struct {
    WebKey event;
    std::optional<KeyStroke> stroke;
  } cases[] = {
      {{"a"}, KeyStroke{'a', 0x1E}},
      {{"A"}, KeyStroke{'A', 0x1E}},
      {{"?"}, KeyStroke{'?', 0x35}},
      {{" "}, KeyStroke{' ', 0x39}},
      {{"q", false, false}, KeyStroke{'q', 0x10}},
      {{"@", true, true}, KeyStroke{'@', 0x03}},  // AltGr reports Ctrl and Alt
      {{"c", true, false}, std::nullopt},         // Ctrl with a letter types nothing
      {{"Enter"}, kKeyEnter},
      {{"Escape"}, kKeyEscape},
      {{"Tab"}, std::nullopt},  // the page's focus key
      {{"Backspace"}, kKeyBackspace},
      {{"Delete"}, kKeyDelete},
      {{"ArrowUp"}, kKeyUp},
      {{"ArrowDown"}, kKeyDown},
      {{"ArrowLeft"}, kKeyLeft},
      {{"ArrowRight"}, kKeyRight},
      {{"ArrowLeft", true}, kKeyCtrlLeft},
      {{"ArrowRight", true}, kKeyCtrlRight},
      {{"Home"}, kKeyHome},
      {{"End"}, kKeyEnd},
      {{"F1"}, function_key(1)},
      {{"F10"}, function_key(10)},
      {{"F11"}, std::nullopt},
      {{"F0"}, std::nullopt},
      {{"Fx"}, std::nullopt},
      {{"Shift"}, std::nullopt},
      {{"Dead"}, std::nullopt},
      {{"\xC3\xA9"}, std::nullopt},  // é: outside printable ASCII
      {{"\x7F"}, std::nullopt},
      {{""}, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<KeyStroke> stroke = key_for_web_event(c.event);
    ASSERT_EQ(stroke.has_value(), c.stroke.has_value()) << c.event.key;
    if (stroke) {
      EXPECT_EQ(stroke->ascii, c.stroke->ascii) << c.event.key;
      EXPECT_EQ(stroke->scan, c.stroke->scan) << c.event.key;
    }
  }
}

}  // namespace
}  // namespace ruvo
