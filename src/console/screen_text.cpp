// The character layer: glyphs drawn straight into video memory, the two display pages and the
// text scroll, which is built in the hidden page and shown at a vertical retrace.
#include "console/screen_text.h"

#include <algorithm>
#include <array>

#include "console/console.h"
#include "console/printer_echo.h"
#include "menus/menu_bar.h"
#include "screen/characters.h"
#include "screen/font.h"
#include "screen/pages.h"

namespace ruvo {
namespace {

constexpr uint16_t kStatusRowEnd = kRowBytes;            // row 1, column 0
constexpr uint16_t kUnderlaySourceRow = 22 * kRowBytes;  // screen row 22

void draw_glyph(Console& rt, uint8_t ch) {
  const ScreenState& s = rt.screen;
  const uint16_t cell = rt.console.TextCursor;
  draw_glyph_at(rt.machine, static_cast<uint16_t>(s.FrontPage + cell), ch);
  // The status line is kept the same on both pages.
  if (rt.console.OutputWindow != 0) {
    draw_glyph_at(rt.machine, static_cast<uint16_t>(back_page(s) + cell), ch);
  }
}

void advance_cursor(Console& rt) {
  ConsoleState& c = rt.console;
  ++c.CursorColumn;
  ++c.TextCursor;
  if (c.CursorColumn == kColumns) {
    c.CursorColumn = 0;
    c.TextCursor += kRowBytes - kColumns;
    if (c.TextCursor < kTextEnd && c.OutputWindow == 0) echo_row_start(rt);
  }
  if (c.TextCursor >= kTextEnd) {
    echo_line_end(rt);
    scroll_text(rt);
    c.TextCursor = kBottomRowStart;
    c.CursorColumn = 0;
  }
}

// Row 22, about to move into row 21 (the lowest row the picture and bar can cover), becomes
// the newest row of the underlay.
void push_underlay_row(Console& rt) {
  ScreenState& s = rt.screen;
  for (uint16_t x = 0; x < kRowBytes; ++x) {
    s.TextUnderlay[s.UnderlayTop + x] =
        rt.machine.ega.read(static_cast<uint16_t>(s.FrontPage + kUnderlaySourceRow + x));
  }
  s.UnderlayTop = static_cast<uint16_t>(s.UnderlayTop + kRowBytes);
  if (s.UnderlayTop >= kUnderlayBytes) s.UnderlayTop = 0;
}

uint32_t bar_top(const Console& rt) {
  return kRowBytes + uint32_t{kBytesPerLine} * rt.screen.PictureHeight;
}

// The text from the bar top down, one row higher, into the back page; row 24 blank.
void move_text_up(Console& rt) {
  const uint16_t front = rt.screen.FrontPage, back = back_page(rt.screen);
  Ega& ega = rt.machine.ega;
  for (uint32_t i = bar_top(rt); i < kBottomRowStart; ++i) {
    ega.write(static_cast<uint16_t>(back + i),
              ega.read(static_cast<uint16_t>(front + i + kRowBytes)));
  }
  for (uint32_t i = std::max<uint32_t>(bar_top(rt), kBottomRowStart); i < kTextEnd; ++i) {
    ega.write(static_cast<uint16_t>(back + i), 0);
  }
}

}  // namespace

void put_char(Console& rt, uint8_t ch) {
  ConsoleState& c = rt.console;
  // An underscore is a blank that the game text does not treat as a word break.
  if (ch == '_') ch = ' ';
  if (ch != kCarriageReturn && c.OutputWindow == 0) echo_byte(rt, ch);

  switch (ch) {
    case kCarriageReturn:
      c.TextCursor += 79 - c.CursorColumn;
      c.CursorColumn = 79;
      put_char(rt, ' ');
      if (c.TextCursor == kStatusRowEnd) c.TextCursor = 0;
      return;
    case kBackspace:
      if (c.CursorColumn == 0) {
        c.CursorColumn = 79;
        c.TextCursor -= kRowBytes - 79;
      } else {
        --c.CursorColumn;
        --c.TextCursor;
      }
      return;
    case kTab:
      break;
    default:
      draw_glyph(rt, ch);
      break;
  }
  advance_cursor(rt);
}

void put_char_both(Console& rt, uint8_t ch) {
  ConsoleState& c = rt.console;
  ScreenState& s = rt.screen;
  const uint16_t cursor = c.TextCursor, underlay_top = s.UnderlayTop, front = s.FrontPage;
  const uint8_t column = c.CursorColumn;
  put_char(rt, ch);
  // A scroll has rebuilt the other page from this one already.
  if (s.FrontPage != front) return;

  s.FrontPage = back_page(s);
  c.TextCursor = cursor;
  c.CursorColumn = column;
  s.UnderlayTop = underlay_top;
  {
    const EchoHeldOff held(rt);
    put_char(rt, ch);
  }
  s.FrontPage = back_page(s);
}

void erase_chars(Console& rt, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    put_char(rt, kBackspace);
    put_char(rt, ' ');
    put_char(rt, kBackspace);
  }
}

void put_string(Console& rt, std::string_view text) {
  for (char ch : text) {
    if (ch == '$') break;
    put_char(rt, static_cast<uint8_t>(ch));
  }
}

void scroll_text(Console& rt) {
  push_underlay_row(rt);
  move_text_up(rt);
  if (rt.pictures.BackPageRebuilt) {
    rt.pictures.BackPageRebuilt = false;
    rt.pictures.LastResize = 0;
    latched_copy_lines(rt.machine, rt.screen.FrontPage, kPictureTopLine, back_page(rt.screen),
                       kPictureTopLine, rt.screen.PictureHeight);
  }
  rt.screen.FrontPage = back_page(rt.screen);
  draw_menu_bar(rt);
  show_front_page(rt);
}

}  // namespace ruvo
