/*
 * Sends characters through the console's output calls and reads the outcome back from the cursor,
 * the glyphs in the EGA planes, the transcript and the printer file. Most tests first place the
 * cursor by hand; its offset and its column are separate fields, so tests that start away from
 * column 0 set both. Leaving the bottom row scrolls, which swaps the front page between 0x0000 and
 * 0x8000. A row read without a page argument therefore comes from whichever page is showing at
 * that moment.
 */
#include "console/screen_text.h"

#include <vector>

#include "console_fixture.h"

namespace ruvo::test {
namespace {

using ScreenText = ConsoleTest;

// The offset is relative to the page start, and one column is one byte, so the same value fits
// both pages.
constexpr uint16_t cursor_at(int row, int column) {
  return static_cast<uint16_t>(kRowBytes * row + column);
}

// Sends every character it is given, whereas put_string stops at a '$'.
void put_text(Runtime& rt, std::string_view text) {
  for (char c : text) put_char(rt, static_cast<uint8_t>(c));
}

// The start row is read even when the cursor has moved off it, so drawn tells whether the old row
// was altered.
struct CursorCase {
  const char* name;
  int row, column;
  std::string_view text;
  int end_row, end_column;
  std::string_view drawn;  // what the start row shows afterwards
};

TEST_F(ScreenText, CursorMovesAsEachControlCharacterSays) {
  // In the first case x fills column 79 and the cursor wraps to row 6, column 0. BS takes it back
  // to row 5, column 79, where CR draws a blank over the x and wraps again. The row ends up empty.
  const CursorCase cases[] = {
      {"CR at column 79 blanks it and goes to the next row", 5, 79, "x\b\r", 6, 0, ""},
      {"CR at column 0 leaves an empty row", 5, 0, "\r", 6, 0, ""},
      {"CR after text", 5, 0, "ab\r", 6, 0, "ab"},
      {"underscore is drawn as a blank", 5, 0, "a_b", 5, 3, "a b"},
      {"BS at column 0 goes to column 79 of the row above", 5, 0, "\b", 4, 79, ""},
      {"BS draws nothing", 5, 0, "ab\b", 5, 1, "ab"},
      {"TAB advances without drawing", 5, 0, "a\tb", 5, 3, "a b"},
      {"TAB at column 79 goes to the next row", 5, 79, "\t", 6, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    con().TextCursor = cursor_at(c.row, c.column);
    con().CursorColumn = static_cast<uint8_t>(c.column);
    put_text(rt(), c.text);
    EXPECT_EQ(con().TextCursor, cursor_at(c.end_row, c.end_column));
    EXPECT_EQ(con().CursorColumn, c.end_column);
    std::string shown = row(c.row);
    EXPECT_EQ(shown, c.drawn);
    // Clear the row for the next case.
    con().TextCursor = cursor_at(c.row, 0);
    con().CursorColumn = 0;
    // A full row of blanks wipes whatever the case drew. Starting on row 5 it stops at row 6, far
    // from the bottom, so no scroll changes the page under the next case.
    for (int i = 0; i < kColumns; ++i) put_char(rt(), ' ');
  }
}

TEST_F(ScreenText, PonderingWithFourteenLineEndsStandsOnRow9) {
  // A fresh console begins on row 9. Fourteen line ends lead to 9 + 14 = 23, one row above the
  // last, so nothing scrolls. The text after '$' must not appear.
  put_string(rt(), "Pondering...\r\r\r\r\r\r\r\r\r\r\r\r\r\r$ignored");
  EXPECT_EQ(row(9), "Pondering...");
  EXPECT_EQ(con().TextCursor, cursor_at(23, 0));
  EXPECT_EQ(scr().FrontPage, 0);  // no scroll
}

// The transcript's line goes on where the window begins a row without a scroll; the row's
// start is marked beside it, once for both pages, and not for the status line.
TEST_F(ScreenText, RowsBegunWithoutAScrollAreMarkedInTheTranscript) {
  const Transcript& transcript = rt().machine.transcript;
  // The text is 12 characters and each CR adds a blank, so the rows begin at 13 and 14. The CR
  // sent to both pages adds a single mark at 15, not two.
  put_string(rt(), "Pondering...\r\r$");
  put_char_both(rt(), '\r');
  EXPECT_EQ(transcript.partial(), "Pondering...   ");
  EXPECT_EQ(transcript.row_starts(0), (std::vector<std::size_t>{13, 14, 15}));
  con().OutputWindow = 1;
  con().TextCursor = 0;
  // Eighty characters wrap out of row 0, which would leave a mark if the status window were
  // recorded like the main one.
  put_text(rt(), std::string(80, 'S'));
  con().OutputWindow = 0;
  con().TextCursor = cursor_at(24, 0);
  con().CursorColumn = 0;
  put_text(rt(), "Dark.\r");  // on the bottom row: a scroll ends the line
  EXPECT_EQ(transcript.lines().at(0), "Pondering...   Dark. ");
  EXPECT_EQ(transcript.row_starts(0), (std::vector<std::size_t>{13, 14, 15}));
  // The scroll opened a new transcript line, and the marks stay with the line they were made on.
  EXPECT_EQ(transcript.row_starts(1), std::vector<std::size_t>{});
}

TEST_F(ScreenText, StatusLineIsDrawnOnBothPagesAndACrReturnsToItsStart) {
  con().OutputWindow = 1;
  con().TextCursor = 0;
  put_text(rt(), "Hall\r");
  EXPECT_EQ(con().TextCursor, 0);
  EXPECT_EQ(row(0, 0x0000), "Hall");
  EXPECT_EQ(row(0, 0x8000), "Hall");
  // Filling the row wraps to row 1 as ordinary text would; the return to the start belongs to CR
  // alone.
  put_text(rt(), std::string(80, 'S'));
  EXPECT_EQ(con().TextCursor, cursor_at(1, 0));  // only a CR on row 0 comes back
  EXPECT_EQ(row(0, 0x8000), std::string(80, 'S'));
}

TEST_F(ScreenText, ScrollAtTheBottomMovesTextUpFillsTheUnderlayAndShowsTheOtherPage) {
  for (int r = 20; r <= 24; ++r) {
    con().TextCursor = cursor_at(r, 0);
    con().CursorColumn = 0;
    put_text(rt(), "row " + std::to_string(r));
  }
  con().TextCursor = cursor_at(24, 79);
  con().CursorColumn = 79;
  // The last cell of the last row: drawing here finishes the row and sets off the scroll.
  put_char(rt(), 'Z');

  EXPECT_EQ(scr().FrontPage, 0x8000);
  EXPECT_EQ(ega().start_address(), 0x8000);
  EXPECT_EQ(ega().write_mode(), 0);
  EXPECT_EQ(con().TextCursor, cursor_at(24, 0));
  EXPECT_EQ(con().CursorColumn, 0);
  // Six characters, 73 blanks and the Z make the full 80 columns, so the last character was drawn
  // before the text moved.
  EXPECT_EQ(row(23), "row 24" + std::string(73, ' ') + "Z");
  EXPECT_EQ(row(21), "row 22");
  EXPECT_EQ(row(24), "");
  // The old row 22 is the newest underlay row; the underlay's top moved on by one row.
  EXPECT_EQ(scr().UnderlayTop, kRowBytes);
  const uint8_t r_top_line = font_glyph('r')[5];
  EXPECT_EQ(scr().TextUnderlay[5 * kBytesPerLine], r_top_line);

  // A TAB at the end of row 24 scrolls just the same, back to page 0.
  con().TextCursor = cursor_at(24, 79);
  con().CursorColumn = 79;
  put_char(rt(), '\t');
  EXPECT_EQ(scr().FrontPage, 0);
  EXPECT_EQ(row(22), "row 24" + std::string(73, ' ') + "Z");
  // Two scrolls have happened, so the top has moved by two rows.
  EXPECT_EQ(scr().UnderlayTop, 2 * kRowBytes);
}

TEST_F(ScreenText, ScrollCopiesThePictureAreaOnlyWhenTheBackPageWasRebuilt) {
  rt().screen.PictureHeight = 10;
  ega().write(0x0000 + kRowBytes + 5, 0xA5);  // a picture byte on the front page
  con().TextCursor = cursor_at(24, 79);
  con().CursorColumn = 79;
  put_char(rt(), 'x');
  // With no rebuild flagged, the scroll shows page 0x8000 without carrying the picture byte over.
  EXPECT_EQ(ega().plane_byte(0, 0x8000 + kRowBytes + 5), 0);

  // Page 0x8000 is in front now, so this scroll goes back to page 0 and must take the picture byte
  // along in all four planes. It also uses up the flag and resets LastResize, so a later scroll
  // does not copy again on their account.
  rt().pictures.BackPageRebuilt = true;
  rt().pictures.LastResize = 4;
  ega().write(0x8000 + kRowBytes + 6, 0x5A);
  con().TextCursor = cursor_at(24, 79);
  con().CursorColumn = 79;
  put_char(rt(), 'x');
  EXPECT_FALSE(rt().pictures.BackPageRebuilt);
  EXPECT_EQ(rt().pictures.LastResize, 0);
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(ega().plane_byte(plane, kRowBytes + 6), 0x5A);
  EXPECT_EQ(ega().write_mode(), 0);
}

TEST_F(ScreenText, PutCharBothWritesTheSameCellOnBothPagesAndEchoesOnce) {
  con().PrinterEcho = true;
  // Two cells are drawn but the cursor moves by one, from 10 to 11.
  con().TextCursor = cursor_at(24, 10);
  con().CursorColumn = 10;
  put_char_both(rt(), 'q');
  EXPECT_EQ(cell(0x0000, 24, 10), 'q');
  EXPECT_EQ(cell(0x8000, 24, 10), 'q');
  EXPECT_EQ(con().TextCursor, cursor_at(24, 11));
  EXPECT_EQ(scr().FrontPage, 0);
  EXPECT_TRUE(con().PrinterEcho);
  EXPECT_EQ(printed(), "q");
}

TEST_F(ScreenText, PrinterGetsDrawnCharactersAndCrLfAtEachScrollButNeverACr) {
  con().PrinterEcho = true;
  con().TextCursor = cursor_at(24, 0);
  // The CR reaches the printer as the blank it draws; the CR LF after it comes from the scroll.
  put_text(rt(), "You are in a hall.\r");
  // No CR is sent here. The 80th dash fills the row, and the scroll alone ends the printed line.
  put_text(rt(), std::string(80, '-'));
  con().OutputWindow = 1;
  con().TextCursor = 0;
  put_text(rt(), "Status\r");
  EXPECT_EQ(printed(), "You are in a hall. \r\n" + std::string(80, '-') + "\r\n");
}

}  // namespace
}  // namespace ruvo::test
