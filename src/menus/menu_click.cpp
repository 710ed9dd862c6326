// A click on the menu bar: the panel unrolls, follows the pointer with its highlight, and
// rolls up again, with or without a chosen word.
#include "keyboard/key_bytes.h"
#include "keyboard/type_ahead.h"
#include "menus/menu_bar.h"
#include "menus/menus.h"
#include "menus/pointer.h"
#include "screen/pages.h"

namespace ruvo {

namespace {

inline constexpr int kFrames = 7;
inline constexpr int kFrameStep = 6;  // panel lines added or taken away by each frame
inline constexpr int kHighlightBytes = 10;

uint16_t bar_top(const Menus& rt) {
  return static_cast<uint16_t>(rt.screen.FrontPage + kRowBytes +
                               kBytesPerLine * rt.screen.PictureHeight);
}

// Offset of byte b of the panel's line i (counted from the bar top) in FrontPage.
uint16_t panel_byte(const Menus& rt, int m, int i, int b) {
  return static_cast<uint16_t>(bar_top(rt) + kBytesPerLine * i + panel_first_byte(m) + b);
}

int menu_under(uint16_t x) {
  if (x <= 152) return 0;
  if (x <= 312) return 1;
  if (x <= 472) return 2;
  return 3;
}

bool pointer_on_bar(const Menus& rt) {
  return rt.menus.PointerY - 35 < rt.screen.PictureHeight;
}

void wait_retraces(Menus& rt, int count) {
  for (int i = 0; i < count; ++i) wait_vertical_retrace(rt);
}

void save_panel_background(Menus& rt, int m) {
  for (int i = 0; i < kPanelLines; ++i)
    for (int b = 0; b < kPanelBytes; ++b)
      rt.menus.MenuSave[kPanelBytes * i + b] = rt.machine.ega.read(panel_byte(rt, m, i, b));
}

// Lines first to first + count - 1 of the panel over the saved background, from the bar top
// down; each frame is drawn over the background, never over the previous frame.
void draw_panel_frame(Menus& rt, int m, int first, int count) {
  const MenuPanelImage& panel = rt.menus.MenuPanel[m];
  for (int i = 0; i < count; ++i) {
    for (int b = 0; b < kPanelBytes; ++b) {
      const int pair = 2 * (kPanelBytes * (first + i) + b);
      const uint8_t background = rt.menus.MenuSave[kPanelBytes * i + b];
      rt.machine.ega.write(panel_byte(rt, m, i, b),
                           static_cast<uint8_t>((background & panel[pair]) | panel[pair + 1]));
    }
  }
}

// Shows the panel frame by frame, two retraces each, the pointer kept over it.
template <typename Frame>
void animate(Menus& rt, int m, Frame frame) {
  for (int f = 1; f <= kFrames; ++f) {
    wait_retraces(rt, 2);
    erase_pointer(rt);
    const auto [first, count] = frame(f);
    draw_panel_frame(rt, m, first, count);
    draw_pointer(rt);
  }
}

// Inverting an item's place twice gives it back.
void invert_item(Menus& rt, int m, int k) {
  for (int line = 0; line < kWordLines; ++line)
    for (int b = 1; b <= kHighlightBytes; ++b) {
      const uint16_t at = panel_byte(rt, m, kWordLines * k + line, b);
      rt.machine.ega.write(at, static_cast<uint8_t>(rt.machine.ega.read(at) ^ 0xFF));
    }
}

void set_highlight(Menus& rt, int m, uint8_t item) {
  uint8_t& current = rt.menus.HighlightedItem[m];
  if (item == current) return;
  erase_pointer(rt);
  if (current != kNoItem) invert_item(rt, m, current);
  if (item != kNoItem) invert_item(rt, m, item);
  draw_pointer(rt);
  current = item;
}

// The highlight follows the pointer over the three items; below them nothing is highlighted.
void follow_pointer(Menus& rt, int m) {
  const int below_top = rt.menus.PointerY - rt.screen.PictureHeight - 14;
  if (below_top < 0) return;
  const int k = below_top / kWordLines;
  if (k < kItemsPerMenu)
    set_highlight(rt, m, static_cast<uint8_t>(k));
  else
    set_highlight(rt, m, kNoItem);
}

// A waiting key other than F5-F9 closes the menu. The menu waits for the player by looking at
// the keyboard, not by asking DOS for a key, so while none waits it makes the DOS idle call:
// the machine's front end then knows that the player is waited for (a script's next item).
bool closing_key(Menus& rt) {
  const std::optional<uint8_t> key = peek_key(rt.machine, rt.keyboard);
  if (!key) rt.machine.dos.idle();
  return key && *key != 0 && (*key < key_bytes::kF5 || *key > key_bytes::kF9);
}

void unroll(Menus& rt, int m) {
  rt.menus.OpenMenu = static_cast<uint8_t>(m);
  wait_vertical_retrace(rt);
  erase_pointer(rt);
  save_panel_background(rt, m);
  draw_pointer(rt);
  animate(rt, m, [](int f) { return std::pair{42 - kFrameStep * f, 27 + kFrameStep * f}; });
}

void roll_up(Menus& rt, int m) {
  set_highlight(rt, m, kNoItem);
  animate(rt, m, [](int f) { return std::pair{kFrameStep * f, kPanelLines - kFrameStep * f}; });
}

// Runs menu m from the click that opened it to its closing, with the word chosen, if any.
std::optional<std::string_view> run_menu(Menus& rt, int m) {
  MenuState& s = rt.menus;
  const AwaitingPlayer awaiting(rt.machine, Awaited::kMenuChoice);
  const uint16_t height = rt.screen.PictureHeight;
  // Keep the pointer below the bar's top line, so that it cannot drag the picture edge.
  pointer_call(rt, kPointerYLimits, static_cast<uint16_t>(height + 15), kPointerLargestY);
  erase_pointer(rt);
  const PointerReading moved = pointer_call(rt, kPointerRead);
  s.PointerX = moved.x;
  s.PointerY = moved.y;
  draw_pointer(rt);

  unroll(rt, m);
  set_pointer(rt);
  // The polling loops wait for a retrace between rounds: the wait sleeps instead of spinning,
  // and the machine's front end gets its turn to deliver keys and mouse events. A button that
  // is already up costs no retrace.
  while (pointer_call(rt, kPointerRead).buttons & kLeftButton) {
    rt.machine.dos.idle();
    wait_vertical_retrace(rt);
  }
  // The loop takes clicks from ClickLatch as well: a click (F9, or a short press of the left
  // button) is seen by whichever pointer read comes first, and track_pointer reads before the
  // loop does.
  s.ClickLatch = 0;

  std::optional<std::string_view> chosen;
  for (;; wait_vertical_retrace(rt)) {
    follow_pointer(rt, m);
    if (closing_key(rt)) break;  // the key stays for the line editor
    // The pointer's range starts below the bar's top line, so it never drags the edge here.
    static_cast<void>(track_pointer(rt));
    const PointerReading at = pointer_call(rt, kPointerRead);
    if (at.y > height + 77 || at.x < 160 * m || at.x > 160 * m + 160) break;
    const uint16_t buttons = at.buttons | s.ClickLatch;
    s.ClickLatch = 0;
    if (!(buttons & kLeftButton)) continue;
    follow_pointer(rt, m);  // the item under the pointer as it stands at the click
    if (s.HighlightedItem[m] != kNoItem) chosen = kCommandWords[4 * m + s.HighlightedItem[m]];
    break;
  }

  roll_up(rt, m);
  set_pointer(rt);
  pointer_call(rt, kPointerYLimits, kPointerSmallestY, kPointerLargestY);
  return chosen;
}

}  // namespace

std::optional<std::string_view> handle_menu_click(Menus& rt) {
  MenuState& s = rt.menus;
  // A click latched by an earlier pointer read counts too. Without a mouse only the latch can
  // hold a left click (the keyboard pointer always answers with the right button).
  const uint16_t buttons = pointer_call(rt, kPointerRead).buttons | s.ClickLatch;
  s.ClickLatch = 0;
  std::optional<std::string_view> chosen;
  if ((buttons & kLeftButton) && pointer_on_bar(rt)) chosen = run_menu(rt, menu_under(s.PointerX));
  s.ClickLatch = 0;
  return chosen;
}

}  // namespace ruvo
