// Menus opened by a click or F9 on the bar: unrolling and rolling up frame by frame over the
// saved background, the highlight, choosing a word, and the ways a menu closes without one.
#include <gtest/gtest.h>

#include <string>

#include "keyboard/key_bytes.h"
#include "menu_rig.h"

namespace ruvo::test {
namespace {

using Region = std::vector<uint8_t>;  // the 69 lines x 12 bytes of a panel's place

Region panel_region(const ShownPage& page, int height, int m) {
  Region region;
  for (int i = 0; i < kPanelLines; ++i)
    for (int b = 0; b < kPanelBytes; ++b)
      region.push_back(page[80 * (14 + height + i) + panel_first_byte(m) + b]);
  return region;
}

// A frame of count panel lines from first, drawn over the background.
Region frame(const Region& background, const MenuPanelImage& panel, int first, int count) {
  Region out = background;
  for (int i = 0; i < count; ++i)
    for (int b = 0; b < kPanelBytes; ++b) {
      const int pair = 2 * (kPanelBytes * (first + i) + b);
      out[kPanelBytes * i + b] =
          static_cast<uint8_t>((background[kPanelBytes * i + b] & panel[pair]) | panel[pair + 1]);
    }
  return out;
}

Region highlighted(Region region, int k) {
  for (int line = 14 * k; line < 14 * k + 14; ++line)
    for (int b = 1; b <= 10; ++b) region[kPanelBytes * line + b] ^= 0xFF;
  return region;
}

std::string typed(const ConsoleState& c) {
  return std::string(c.InputLine.begin(), c.InputLine.begin() + c.InputLength);
}
void type(ConsoleState& c, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) c.InputLine[i] = static_cast<uint8_t>(text[i]);
  c.InputLength = static_cast<uint8_t>(text.size());
}

// The screen with the pointer taken off it.
ShownPage without_pointer(MenuRig& rig) {
  erase_pointer(rig.rt);
  ShownPage page = rig.front_page();
  draw_pointer(rig.rt);
  return page;
}

void mouse_at(MenuRig& rig, uint64_t frame, int16_t x, int16_t y) {
  rig.at(frame, [x, y](Machine& m) { m.mouse.host_move(x, y); });
}
void buttons_at(MenuRig& rig, uint64_t frame, uint16_t buttons) {
  rig.at(frame, [buttons](Machine& m) { m.mouse.host_buttons(buttons); });
}
void key_at(MenuRig& rig, uint64_t frame, uint8_t key_byte) {
  rig.at(frame, [key_byte](Machine& m) { press_function_key(m, key_byte); });
}

// Every shown page while the menu is open is one of: the background, the seven unroll frames,
// the open panel with an item highlighted, the seven roll-up frames; in that order, each frame
// but the open panel shown for exactly two retraces.
TEST(MenuClick, UnrollAndRollUpFramesAreDrawnOverTheSavedBackground) {
  auto rig = make_rig(true);
  Runtime& rt = rig->rt;
  const ShownPage before = without_pointer(*rig);
  const Region background = panel_region(before, 0, 0);
  const MenuPanelImage& panel = rt.menus.MenuPanel[0];

  std::vector<Region> expected = {background};
  for (int f = 1; f <= 7; ++f) expected.push_back(frame(background, panel, 42 - 6 * f, 27 + 6 * f));
  const Region open = expected.back();
  for (int f = 1; f <= 7; ++f) expected.push_back(frame(background, panel, 6 * f, 69 - 6 * f));
  EXPECT_EQ(expected.back(), background) << "the last roll-up frame leaves the bar as it was";

  // The pointer stands right of the panel's place, so it never covers it.
  mouse_at(*rig, 1, 140, 20);
  buttons_at(*rig, 2, kLeftButton);
  buttons_at(*rig, 3, 0);
  mouse_at(*rig, 40, 200, 20);  // out of the menu's region: it closes
  rig->front_end.recording = true;
  rig->front_end.frame_limit = 200;
  EXPECT_THROW(rig->wait_like_editor(), ProgramExit);

  std::size_t at = 0;
  std::vector<int> shown_for(expected.size(), 0);
  for (const ShownPage& page : rig->front_end.shown) {
    const Region region = panel_region(page, 0, 0);
    if (region == highlighted(open, 0) || region == highlighted(open, 1)) {
      // The item under the pointer lights up as soon as the last unroll frame is drawn.
      ASSERT_TRUE(at == 6 || at == 7) << "a highlight only while the menu is fully open";
      at = 7;
      ++shown_for[at];
      continue;
    }
    while (at < expected.size() && region != expected[at]) ++at;
    ASSERT_LT(at, expected.size()) << "a page that is no frame of the menu";
    if (at == expected.size() - 1) at = 0;  // closed again: the background
    ++shown_for[at];
  }
  for (int f = 1; f <= 6; ++f) {
    EXPECT_EQ(shown_for[f], 2) << "unroll frame " << f;
    EXPECT_EQ(shown_for[7 + f], 2) << "roll-up frame " << f;
  }
  EXPECT_GE(shown_for[7], 2);
  EXPECT_EQ(rt.console.MenuChoiceMark, 0);
  EXPECT_EQ(without_pointer(*rig), before);
}

TEST(MenuClick, ChoosingSaveReplacesTheTypedLineAndKeepsItForRecall) {
  auto rig = make_rig(true);
  Runtime& rt = rig->rt;
  type(rt.console, "exa");
  const ShownPage before = without_pointer(*rig);
  mouse_at(*rig, 1, 80, 20);
  buttons_at(*rig, 2, kLeftButton);
  buttons_at(*rig, 10, 0);
  mouse_at(*rig, 25, 80, 14 + 14 + 5);  // onto "Save", the second item
  buttons_at(*rig, 30, kLeftButton);
  ASSERT_TRUE(rig->wait_like_editor());

  const ConsoleState& c = rt.console;
  EXPECT_EQ(typed(c), "Save");
  EXPECT_EQ(c.MenuChoiceMark, 4) << "the three characters typed before, plus one";
  EXPECT_EQ(std::string(c.RecallLine.begin(), c.RecallLine.begin() + 4), "exa\r");
  EXPECT_EQ(rt.menus.HighlightedItem[0], kNoItem);
  EXPECT_EQ(without_pointer(*rig), before) << "rolled up, the highlight removed";
  rt.machine.mouse.host_move(80, 14);
  EXPECT_EQ(pointer_call(rt, kPointerRead).y, 14) << "the vertical range is 14-333 again";
}

// The mouse jumps from "Quit" onto "Save" and presses within one retrace, as a window's events
// arrive together: the item under the pointer is chosen, not the one lit when the round began.
TEST(MenuClick, AClickThatJumpsOntoAnItemChoosesThatItem) {
  auto rig = make_rig(true);
  mouse_at(*rig, 1, 80, 20);
  buttons_at(*rig, 2, kLeftButton);
  buttons_at(*rig, 3, 0);
  rig->at(30, [](Machine& m) {
    m.mouse.host_move(80, 14 + 14 + 5);
    m.mouse.host_buttons(kLeftButton);
  });
  ASSERT_TRUE(rig->wait_like_editor());
  EXPECT_EQ(typed(rig->rt.console), "Save");
}

TEST(MenuClick, ClosesWithoutAChoice) {
  struct Case {
    const char* what;
    int16_t y;  // pointer line when the left button goes down, or the line moved to
    bool click;
  };
  const Case cases[] = {
      {"click on the title word", 14 + 42 + 5, true},
      {"click on the blank end of the panel", 14 + 57 + 2, true},
      {"move below the menu's region", 14 + 64, false},
  };
  for (const Case& c : cases) {
    auto rig = make_rig(true);
    Runtime& rt = rig->rt;
    type(rt.console, "look");
    const ShownPage before = without_pointer(*rig);
    mouse_at(*rig, 1, 80, 20);
    buttons_at(*rig, 2, kLeftButton);
    buttons_at(*rig, 3, 0);
    mouse_at(*rig, 25, 80, c.y);
    if (c.click) buttons_at(*rig, 30, kLeftButton);
    buttons_at(*rig, 31, 0);
    rig->front_end.frame_limit = 120;
    EXPECT_THROW(rig->wait_like_editor(), ProgramExit) << c.what;
    EXPECT_EQ(typed(rt.console), "look") << c.what;
    EXPECT_EQ(rt.console.MenuChoiceMark, 0) << c.what;
    EXPECT_EQ(without_pointer(*rig), before) << c.what;
  }
}

TEST(MenuClick, ALetterKeyClosesTheMenuAndStaysForTheEditor) {
  auto rig = make_rig(true);
  Runtime& rt = rig->rt;
  const ShownPage before = without_pointer(*rig);
  mouse_at(*rig, 1, 80, 20);
  buttons_at(*rig, 2, kLeftButton);
  buttons_at(*rig, 3, 0);
  rig->at(30, [](Machine& m) { press(m, 'x', 0x2D); });
  EXPECT_FALSE(rig->wait_like_editor());
  EXPECT_EQ(rig->front_end.frame, 30u + 14) << "closed at once: the 14 retraces of the roll-up";
  ASSERT_FALSE(rt.machine.keyboard.empty());
  EXPECT_EQ(rt.machine.keyboard.peek()->ascii, 'x');
  EXPECT_EQ(rt.console.MenuChoiceMark, 0);
  EXPECT_EQ(without_pointer(*rig), before);
}

// F9 opens a menu without a button to wait for: one retrace before the background is saved,
// 14 for the unroll, and a key that comes with the last unroll frame closes it at once, in the
// 14 retraces of the roll-up.
TEST(MenuClick, MenuOpenedByF9WaitsOnlyForItsFrames) {
  auto rig = make_rig(false);
  Runtime& rt = rig->rt;
  erase_pointer(rt);
  rt.menus.PointerX = 80;
  rt.menus.PointerY = 14;
  set_pointer(rt);
  draw_pointer(rt);
  key_at(*rig, 1, key_bytes::kF9);
  rig->at(16, [](Machine& m) { press(m, 'x', 0x2D); });
  EXPECT_FALSE(rig->wait_like_editor());
  EXPECT_EQ(rig->front_end.frame, 1u + 1 + 14 + 14);
  EXPECT_EQ(rt.machine.keyboard.peek()->ascii, 'x');
}

// Without a mouse: F9 on the bar opens the menu, F5-F8 move the pointer inside it, F9 on an
// item chooses it.
TEST(MenuClick, FunctionKeysOpenMoveAndChoose) {
  auto rig = make_rig(false);
  Runtime& rt = rig->rt;
  erase_pointer(rt);
  rt.menus.PointerX = 330;  // over "Graphics"
  rt.menus.PointerY = 14;
  set_pointer(rt);
  draw_pointer(rt);
  key_at(*rig, 1, key_bytes::kF9);
  key_at(*rig, 20, key_bytes::kF6);
  key_at(*rig, 22, key_bytes::kF5);
  key_at(*rig, 24, key_bytes::kF8);
  key_at(*rig, 26, key_bytes::kF8);
  key_at(*rig, 28, key_bytes::kF8);
  key_at(*rig, 30, key_bytes::kF7);
  key_at(*rig, 40, key_bytes::kF9);
  ASSERT_TRUE(rig->wait_like_editor());
  EXPECT_EQ(typed(rt.console), "Faster");
  EXPECT_EQ(rt.console.MenuChoiceMark, 1);
  EXPECT_EQ(rt.menus.OpenMenu, 2);
  EXPECT_EQ(rt.menus.PointerX, 330);
  EXPECT_EQ(rt.menus.PointerY, 14 + 1 + 24) << "opening moved it one line down";
  EXPECT_EQ(rt.menus.ClickLatch, 0);
  EXPECT_EQ(rt.menus.KeyPointerLimits[kSmallestY], 14) << "range restored";
}

// With no picture the bar lies at lines 14-34 and an open panel reaches line 82.
TEST(MenuClick, WithNoPictureThePanelHangsFromLine14ToLine82) {
  auto rig = make_rig(true);
  Runtime& rt = rig->rt;
  const ShownPage before = without_pointer(*rig);
  mouse_at(*rig, 1, 620, 20);
  buttons_at(*rig, 2, kLeftButton);
  buttons_at(*rig, 3, 0);
  ShownPage open;
  rig->at(25, [&](Machine&) { open = rig->front_page(); });
  rig->at(26, [](Machine& m) { press(m, 'x', 0x2D); });
  EXPECT_FALSE(rig->wait_like_editor());
  EXPECT_EQ(rt.menus.OpenMenu, 3);
  const Region region = panel_region(open, 0, 3);
  EXPECT_EQ(region,
            highlighted(frame(panel_region(before, 0, 3), rt.menus.MenuPanel[3], 0, 69), 0));
  for (int i = 0; i < kPageBytes; ++i) {
    const int line = i / 80, byte = i % 80;
    const bool pointer_box = byte >= 77;
    if ((line < 14 || line > 82 || byte < 64 || byte > 75) && !pointer_box) {
      ASSERT_EQ(open[i], before[i]) << line << "," << byte;
    }
  }
}

}  // namespace
}  // namespace ruvo::test
