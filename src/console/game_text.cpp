// The game-text conventions: '^' line ends, '~' paragraphs, '@' plurals, automatic capitals,
// a space after punctuation, no doubled blanks; words are collected and wrapped at 80 columns.
#include "console/game_text.h"

#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/paging.h"
#include "screen/characters.h"

namespace ruvo {
namespace {

constexpr uint8_t kCapitaliseRequest = 0xFF;
constexpr uint8_t kLineEndMarker = '^';
constexpr uint8_t kParagraphMarker = '~';
constexpr uint8_t kPluralMarker = '@';
constexpr uint8_t kKeepBlanksWindow = 0xFF;
constexpr uint8_t kStatusTabColumn = 70;

bool is_small_letter(uint8_t ch) {
  return ch >= 'a' && ch <= 'z';
}
bool is_letter(uint8_t ch) {
  return is_small_letter(ch) || (ch >= 'A' && ch <= 'Z');
}
bool ends_sentence(uint8_t ch) {
  return ch == '?' || ch == '.' || ch == '!' || ch == kLineFeed;
}
bool wants_space_after(uint8_t ch) {
  return std::string_view(",.;?:!").find(static_cast<char>(ch)) != std::string_view::npos;
}

// OutputColumn as a signed column: 0xFF (after a line of input) counts as -1.
int signed_column(uint8_t column) {
  return static_cast<int8_t>(column);
}

void place_char(Console& rt, uint8_t ch) {
  ConsoleState& c = rt.console;
  switch (ch) {
    case kBackspace:
      page_char(rt, ch);
      c.OutputColumn = signed_column(c.OutputColumn) <= 1 ? 0 : c.OutputColumn - 1;
      return;
    case kLineFeed:
      if (c.OutputColumn == 0) return;
      page_char(rt, kCarriageReturn);
      c.OutputColumn = 0;
      return;
    case kTab:
      // In the status line a TAB pads with spaces up to column 70. Beyond column 69 it is
      // written as one space, so that it still separates what stands on either side.
      if (c.OutputWindow != 0) {
        const int column = signed_column(c.OutputColumn);
        const int spaces = column < kStatusTabColumn ? kStatusTabColumn - column : 1;
        for (int i = 0; i < spaces; ++i) page_char(rt, ' ');
        c.OutputColumn =
            column < kStatusTabColumn ? kStatusTabColumn : (c.OutputColumn + 1) % kColumns;
        return;
      }
      break;
    default:
      break;
  }
  page_char(rt, ch);
  c.OutputColumn = static_cast<uint8_t>(c.OutputColumn + 1);
  if (c.OutputColumn == kColumns) c.OutputColumn = 0;
}

void flush_word(Console& rt) {
  ConsoleState& c = rt.console;
  int length = c.WordLength;
  // 8-bit arithmetic, so that OutputColumn 0xFF counts as -1.
  const uint8_t end = static_cast<uint8_t>(c.OutputColumn + length);
  if (end > kColumns) {
    if (end == kColumns + 1 && c.WordBuffer[length - 1] == ' ') {
      --length;
      c.DroppedSpace = 0xFF;
    } else {
      page_char(rt, kCarriageReturn);
      c.OutputColumn = 0;
    }
  }
  for (int i = 0; i < length; ++i) place_char(rt, c.WordBuffer[i]);
  c.WordLength = 0;
}

void append_to_word(Console& rt, uint8_t ch) {
  ConsoleState& c = rt.console;
  c.WordBuffer[c.WordLength++] = ch;
  if (ch == ' ' || ch == kLineFeed || ch == kBackspace || c.WordLength == kWordBufferSize) {
    flush_word(rt);
  }
}

// A character after the markers: conversions, capitals, blanks and the word buffer.
void take_char(Console& rt, uint8_t ch) {
  ConsoleState& c = rt.console;
  if (ch == kLineEndMarker) {
    ch = kLineFeed;
  } else if (ch == kPluralMarker) {
    if (c.AtFlag != 0) return;
    ch = c.OutputWindow == 0 ? 's' : ' ';
  }
  if (c.OutputWindow != 0 || c.CapitaliseNext != 0) {
    if (is_small_letter(ch)) {
      ch = static_cast<uint8_t>(ch - 'a' + 'A');
      c.CapitaliseNext = 0;
    } else if (ch >= 0x41 && ch <= 0x60) {
      c.CapitaliseNext = 0;
    }
  }
  if (ends_sentence(ch)) c.CapitaliseNext = 0xFF;
  if (ch == c.PreviousChar && c.OutputWindow != kKeepBlanksWindow &&
      (ch == ' ' || ch == kLineFeed)) {
    return;
  }
  if (wants_space_after(c.PreviousChar) && is_letter(ch)) append_to_word(rt, ' ');
  c.PreviousChar = ch;
  if (c.DroppedSpace != 0) {
    c.DroppedSpace = 0;
    // The backspace would erase the space that was never written.
    if (ch == kBackspace) return;
  }
  append_to_word(rt, ch);
}

}  // namespace

void put_game_char(Console& rt, uint8_t ch, uint8_t window, uint8_t at_flag) {
  ConsoleState& c = rt.console;
  c.AtFlag = at_flag;
  if (window != c.OutputWindow) {
    c.OutputWindow = window;
    std::swap(c.TextCursor, c.OtherCursor);
  }
  if (ch == kCapitaliseRequest) {
    c.CapitaliseNext = 0xFF;
    return;
  }
  ch &= 0x7F;
  if (ch == kParagraphMarker) {
    take_char(rt, kLineEndMarker);
    // Straight to the pending line: an empty line.
    page_char(rt, kCarriageReturn);
    return;
  }
  take_char(rt, ch);
}

}  // namespace ruvo
