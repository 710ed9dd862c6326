/*
 * Sends game text one character at a time through put_game_char and reads the result back as
 * glyphs from the EGA planes, so both the formatting and the drawing are under test. In the text
 * '^' ends a line, '~' a paragraph, and '@' stands for a plural ending. Cursor, line count and
 * printer switch live in the shared ConsoleState, which tests set directly to reach a case
 * quickly. Keys that answer a paging prompt must be scripted before the text that raises it, or
 * the front end ends the run with ProgramExit.
 */
#include "console/game_text.h"

#include "console/line_input.h"
#include "console_fixture.h"

namespace ruvo::test {
namespace {

class GameText : public ConsoleTest {
 protected:
  GameText() {
    con().TextCursor = kRowBytes;  // row 1: lines go down without scrolling
  }
  // Window 0 is the main text; the tests use 1 and 0xFF for the status line. The cast keeps bytes
  // above 0x7F, such as 0xFF, from turning negative.
  void say(std::string_view text, uint8_t window = 0, uint8_t at_flag = 0) {
    for (char ch : text) put_game_char(rt(), static_cast<uint8_t>(ch), window, at_flag);
  }
  std::vector<std::string> main_rows(size_t count) { return rows(1, static_cast<int>(count)); }
};

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct FormatCase {
  const char* name;
  std::string text;
  uint8_t at_flag;
  std::vector<std::string> shown;
};

TEST_F(GameText, FormatsWrapsAndBreaksLinesAsTheConventionsSay) {
  const std::string seventy = repeat("aaaaaaaaa ", 7);  // ends at column 70
  const std::string sixty = repeat("aaaaaaaaa ", 6);
  // With 80 columns, 70 + 11 is too wide and wraps, while 70 + 10 just fits. The expected rows cut
  // `seventy` to 69 because row() trims the trailing blank. Bit 7: 0xEB without it is 0x6B, 'k'.
  const FormatCase cases[] = {
      {"space and capital after a full stop", "door.the^", 0, {"door. The"}},
      {"question mark", "what?yes^", 0, {"what? Yes"}},
      {"plural with the flag clear", "two apple@^", 0, {"two apples"}},
      {"plural with the flag set", "two apple@^", 1, {"two apple"}},
      {"doubled blanks", "a  b^", 0, {"a b"}},
      {"doubled line ends", "one^^two^", 0, {"one", "Two"}},
      {"line end at column 0", "^one^", 0, {"One"}},
      {"paragraph", "one~two^", 0, {"one", "", "Two"}},
      {"capitalise request", "\xFFhello there^", 0, {"Hello there"}},
      {"bit 7 is dropped", "o\xEB^", 0, {"ok"}},
      {"wrap before a word that does not fit",
       seventy + "elevenchars^",
       0,
       {seventy.substr(0, 69), "elevenchars"}},
      {"underscore keeps a word together",
       seventy + "ccccc_ddddd ^",
       0,
       {seventy.substr(0, 69), "ccccc ddddd"}},
      {"long word in pieces of 16, on a new line",
       seventy + repeat("b", 20) + "^",
       0,
       {seventy.substr(0, 69), repeat("b", 20)}},
      {"long word split after its 16th character",
       sixty + repeat("b", 20) + "^",
       0,
       {sixty + repeat("b", 16), "bbbb"}},
      {"word ending at column 80 drops its space",
       seventy + "bbbbbbbbbb next^",
       0,
       {seventy + "bbbbbbbbbb", "next"}},
      {"backspace after a dropped space is ignored",
       seventy + "bbbbbbbbbb \bnext^",
       0,
       {seventy + "bbbbbbbbbb", "next"}},
      {"backspace removes the last character", "abc\bd^", 0, {"abd"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Formatting state carries over between characters, so each case starts from a fresh one; that
    // also resets the cursor, which is set again.
    rt().console = ConsoleState{};
    con().TextCursor = kRowBytes;
    // Four rows are enough: the longest case shows three, and the row after it is checked to be
    // blank.
    for (int r = 1; r <= 4; ++r) {
      for (int col = 0; col < kColumns; ++col) {
        for (int k = 0; k < kGlyphHeight; ++k) ega().write(kRowBytes * r + col + kBytesPerLine * k, 0);
      }
    }
    say(c.text, 0, c.at_flag);
    EXPECT_EQ(main_rows(c.shown.size()), c.shown);
    EXPECT_EQ(row(static_cast<int>(c.shown.size()) + 1), "");
  }
}

TEST_F(GameText, StatusLineIsInCapitalsPadsTabsToColumn70AndKeepsItsOwnCursor) {
  say("You see a lamp.^");
  say("in hall@\tscore 5^", 1);
  // "IN HALL " is 8 characters, and 62 blanks bring the score to column 70. The '@' adds no S
  // here.
  EXPECT_EQ(row(0), "IN HALL " + std::string(62, ' ') + "SCORE 5");
  EXPECT_EQ(row(0, 0x8000), row(0));
  say("It is dark.^");
  EXPECT_EQ(main_rows(2), (std::vector<std::string>{"You see a lamp.", "It is dark."}));
  // Two main lines were counted; the line end in the status line was not.
  EXPECT_EQ(con().LinesBeforeMore, kLinesPerPage - 2);
}

TEST_F(GameText, StatusLineWindow0xFFKeepsDoubledBlanks) {
  say("a  b^", 0xFF);
  EXPECT_EQ(row(0), "A  B");
}

TEST_F(GameText, The22ndLineWaitsBehindMoreWithABellAndKeysTypedEarlierAreKept) {
  con().TextCursor = kBottomRowStart;
  for (int i = 1; i <= 21; ++i) say("line " + std::to_string(i) + "^");
  EXPECT_EQ(front_end_.bells, 0);
  // This key is already in the BIOS buffer when the prompt appears, whereas the scripted blank
  // arrives only once the program waits.
  type("n");         // typed while the text was being written
  script_text(" ");  // answers the prompt
  say("line 22^");
  EXPECT_EQ(front_end_.bells, 1);
  EXPECT_EQ(con().LinesBeforeMore, kLinesPerPage);
  EXPECT_EQ(row(23), "Line 22");  // drawn over the erased prompt
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(rt().menus.PointerVisible, 0);
  // The early key is the start of the next line of input.
  script_text("o\r");
  std::string line;
  for (uint8_t ch = 0; ch != '\r';) line += static_cast<char>(ch = next_line_char(rt(), 0));
  EXPECT_EQ(line, "no\r");
}

TEST_F(GameText, AfterALineOfInput22LinesAreDrawnAndThe23rdWaits) {
  con().TextCursor = kBottomRowStart;
  script_text("x\r");
  // The first call runs the whole edit and returns 'x'; the second takes the CR.
  next_line_char(rt(), 0);
  next_line_char(rt(), 0);
  say("^");  // ends the row of the input line: the first of the 22
  for (int i = 2; i <= 22; ++i) say("line " + std::to_string(i) + "^");
  EXPECT_EQ(front_end_.bells, 0);
  script_text(" ");
  say("line 23^");
  EXPECT_EQ(front_end_.bells, 1);
}

TEST_F(GameText, PagingPromptAndStatusLineNeverReachThePrinter) {
  con().PrinterEcho = true;
  con().TextCursor = kBottomRowStart;
  con().LinesBeforeMore = 1;
  script_text(" ");
  say("You are in a hall.^");
  say("score 0^", 1);
  // Proves that the prompt did appear, without which its absence from the printout would mean
  // nothing.
  EXPECT_EQ(front_end_.bells, 1);
  EXPECT_EQ(printed(), "You are in a hall. \r\n");
}

}  // namespace
}  // namespace ruvo::test
