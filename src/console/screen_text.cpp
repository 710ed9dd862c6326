// The character layer: glyphs drawn straight into video memory, the two display pages and the
// text scroll, which is built in the hidden page and shown at a vertical retrace.
#include "console/screen_text.h"

#include <algorithm>
#include <array>

#include "console/ega_registers.h"
#include "screen/font.h"
#include "console/printer_echo.h"
#include "menus/menu_bar.h"
#include "pictures/picture_area.h"
#include "pictures/picture_video.h"
#include "runtime.h"

namespace ruvo {
namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kTab = 0x09;
constexpr uint16_t kStatusRowEnd = kRowBytes;   // row 1, column 0
constexpr uint16_t kUnderlaySourceRow = 24640;  // screen row 22

uint16_t back_page(const ConsoleState& c) {
  return c.FrontPage ^ kOtherPage;
}

void draw_glyph(Runtime& rt, uint8_t ch) {
  ConsoleState& c = rt.console;
  const auto glyph = font_glyph(ch);
  for (int k = 0; k < kGlyphHeight; ++k) {
    const uint16_t cell = static_cast<uint16_t>(c.TextCursor + kLineBytes * k);
    rt.machine.ega.write(static_cast<uint16_t>(c.FrontPage + cell), glyph[k]);
    // The status line is kept the same on both pages.
    if (c.OutputWindow != 0) {
      rt.machine.ega.write(static_cast<uint16_t>(back_page(c) + cell), glyph[k]);
    }
  }
}

void advance_cursor(Runtime& rt) {
  ConsoleState& c = rt.console;
  ++c.CursorColumn;
  ++c.TextCursor;
  if (c.CursorColumn == kColumns) {
    c.CursorColumn = 0;
    c.TextCursor += kRowBytes - kColumns;
  }
  if (c.TextCursor >= kTextEnd) {
    if (c.PrinterEcho) echo_line_end(rt);
    scroll_text(rt);
    c.TextCursor = kBottomRowStart;
    c.CursorColumn = 0;
  }
}

// Row 22, about to move into row 21 (the lowest row the picture and bar can cover), becomes
// the newest row of the underlay.
void push_underlay_row(Runtime& rt) {
  ConsoleState& c = rt.console;
  for (uint16_t x = 0; x < kRowBytes; ++x) {
    c.TextUnderlay[c.UnderlayTop + x] =
        rt.machine.ega.read(static_cast<uint16_t>(c.FrontPage + kUnderlaySourceRow + x));
  }
  c.UnderlayTop = static_cast<uint16_t>(c.UnderlayTop + kRowBytes);
  if (c.UnderlayTop >= kUnderlayBytes) c.UnderlayTop = 0;
}

uint32_t bar_top(const Runtime& rt) {
  return kRowBytes + uint32_t{kLineBytes} * rt.pictures.PictureHeight;
}

// The text from the bar top down, one row higher, into the back page; row 24 blank.
void move_text_up(Runtime& rt) {
  const uint16_t front = rt.console.FrontPage, back = back_page(rt.console);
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

void put_char(Runtime& rt, uint8_t ch) {
  ConsoleState& c = rt.console;
  // An underscore is a blank that the game text does not treat as a word break.
  if (ch == '_') ch = ' ';
  if (c.PrinterEcho && ch != kCarriageReturn && c.OutputWindow == 0) echo_byte(rt, ch);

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

void put_char_both(Runtime& rt, uint8_t ch) {
  ConsoleState& c = rt.console;
  const uint16_t cursor = c.TextCursor, underlay_top = c.UnderlayTop, front = c.FrontPage;
  const uint8_t column = c.CursorColumn;
  put_char(rt, ch);
  // A scroll has rebuilt the other page from this one already.
  if (c.FrontPage != front) return;

  c.FrontPage = back_page(c);
  c.TextCursor = cursor;
  c.CursorColumn = column;
  c.UnderlayTop = underlay_top;
  {
    const EchoHeldOff held(rt);
    put_char(rt, ch);
  }
  c.FrontPage = back_page(c);
}

void erase_chars(Runtime& rt, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    put_char(rt, kBackspace);
    put_char(rt, ' ');
    put_char(rt, kBackspace);
  }
}

void put_string(Runtime& rt, std::string_view text) {
  for (char ch : text) {
    if (ch == '$') break;
    put_char(rt, static_cast<uint8_t>(ch));
  }
}

void scroll_text(Runtime& rt) {
  push_underlay_row(rt);
  move_text_up(rt);
  if (rt.pictures.BackPageRebuilt) {
    rt.pictures.BackPageRebuilt = false;
    rt.pictures.LastResize = 0;
    latched_copy_lines(rt, rt.console.FrontPage, kPictureTopLine, back_page(rt.console),
                       kPictureTopLine, rt.pictures.PictureHeight);
  }
  rt.console.FrontPage = back_page(rt.console);
  draw_menu_bar(rt);
  show_front_page(rt);
}

void show_front_page(Runtime& rt) {
  set_display_start(rt, rt.console.FrontPage);
  wait_vertical_retrace(rt);
}

}  // namespace ruvo
