/*
 * Drives the line editor with scripted keys and mouse steps, then checks what the game receives,
 * what stands on the screen and what is printed. A test queues its input first and then calls
 * next_line_char, which waits for a whole line and hands it over one character per call up to the
 * CR. The finished line stays on the bottom row until the next '^' scrolls it, so screen checks
 * come before next_turn(). Recall, the kept half-typed text and the type-ahead buffer live in the
 * Runtime and carry over from one line to the next within a test.
 */
#include "keyboard/type_ahead.h"
#include "console/line_editor.h"

#include "console/game_text.h"
#include "console/line_input.h"
#include "console_fixture.h"
#include "menus/menu_bar.h"
#include "menus/pointer.h"

namespace ruvo::test {
namespace {

constexpr uint8_t kEsc = 0x1B;
// Scan codes.
constexpr uint8_t kLeft = 0x4B, kRight = 0x4D, kHome = 0x47, kEnd = 0x4F, kUp = 0x48, kDown = 0x50,
                  kDel = 0x53, kCtrlLeft = 0x73, kCtrlRight = 0x74, kF3 = 0x3D, kF1 = 0x3B,
                  kKeypad34 = 0x34;

class LineInput : public ConsoleTest {
 protected:
  LineInput() { con().TextCursor = kRowBytes * 24; }

  void prompt(std::string_view text) {
    for (char ch : text) put_game_char(rt(), static_cast<uint8_t>(ch), 0, 0);
  }
  // What the game receives: characters up to and including the CR.
  std::string game_reads(uint8_t menus_off = 0) {
    // The loop ends only at a CR. A script without one runs dry, and the front end then throws
    // ProgramExit.
    std::string line;
    for (uint8_t ch = 0; ch != '\r';) {
      ch = next_line_char(rt(), menus_off);
      line += static_cast<char>(ch);
    }
    return line;
  }
  // The game's answer starts on a new line, then the next prompt.
  void next_turn() { prompt("^> "); }
  // Adds the Enter itself, so the keys passed in must not contain a CR, or a second line would be
  // left waiting.
  std::string enter(std::vector<KeyStroke> keys) {
    keys.push_back(plain('\r'));
    script(keys);
    return game_reads();
  }
};

std::vector<KeyStroke> text(std::string_view s) {
  std::vector<KeyStroke> keys;
  for (char c : s) keys.push_back(plain(c));
  return keys;
}
std::vector<KeyStroke> operator+(std::vector<KeyStroke> a, const std::vector<KeyStroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<KeyStroke> key(uint8_t scan, int times = 1) {
  return std::vector<KeyStroke>(times, extended(scan));
}

struct EditCase {
  const char* name;
  std::vector<KeyStroke> keys;
  std::string line;  // as the game receives it, without the CR
};

TEST_F(LineInput, EditingKeysChangeTheLineOnScreenAndInTheBuffer) {
  // Worked cases: in "exa" two steps left put the cursor after 'e', so 'm' gives "emxa". In "go
  // north south" the cursor stands on the blank after "go", and ctrl+right removes " north". In "a
  // b c" two downs from the start stop at columns 1 and 3, so X lands after 'b'.
  const EditCase cases[] = {
      {"insert in mid-line", text("exa") + key(kLeft, 2) + text("m"), "emxa"},
      {"backspace", text("abc\b"), "ab"},
      {"backspace at the start does nothing", text("ab") + key(kHome) + text("\b"), "ab"},
      {"extended key 0x34 is backspace", text("abc") + key(kKeypad34), "ab"},
      {"del under the cursor", text("abc") + key(kHome) + key(kDel), "bc"},
      {"del at the end moves nowhere and deletes the character before", text("abc") + key(kDel),
       "ab"},
      {"ctrl+right at the end deletes nothing", text("abc") + key(kCtrlRight), "abc"},
      {"home and end", text("bc") + key(kHome) + text("a") + key(kEnd) + text("d"), "abcd"},
      {"right stops at the end", text("ab") + key(kRight, 3) + text("c"), "abc"},
      {"left stops at the start", text("bc") + key(kLeft, 5) + text("a"), "abc"},
      {"up goes back to a separator", text("one two") + key(kUp) + text("X"), "oneX two"},
      {"up again reaches the start", text("one two") + key(kUp, 2) + text("X"), "Xone two"},
      {"down stops on separators", text("a b c") + key(kHome) + key(kDown, 2) + text("X"),
       "a bX c"},
      {"ctrl+left deletes the word and its space", text("go north") + key(kCtrlLeft), "go"},
      {"ctrl+right deletes to the next separator",
       text("go north south") + key(kHome) + key(kRight, 2) + key(kCtrlRight), "go south"},
      {"keys outside the table are ignored", text("a") + key(kF1) + text("{b"), "ab"},
  };
  prompt("> ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(enter(c.keys), c.line + "\r");
    // The line stands after its prompt on both pages (the back page's row beyond it is out
    // of date since the last scroll).
    EXPECT_EQ(row(24), "> " + c.line);
    // The XOR turns the front page's offset into the other page's. The 2 added to the length
    // covers the "> " prompt.
    EXPECT_EQ(row(24, scr().FrontPage ^ kOtherPage).substr(0, c.line.size() + 2), "> " + c.line);
    EXPECT_EQ(con().OutputColumn, 0xFF);
    next_turn();
  }
}

TEST_F(LineInput, EnterInMidLineSubmitsAllAndLeavesTheCursorAfterTheText) {
  prompt("> ");
  EXPECT_EQ(enter(text("exa") + key(kLeft, 2)), "exa\r");
  // Two columns of prompt and three of text, although the cursor stood after 'e' when Enter came.
  EXPECT_EQ(con().CursorColumn, 5);
  EXPECT_EQ(con().LinesBeforeMore, kLinesAfterInput);
}

TEST_F(LineInput, RecallBringsBackTheLastNonEmptyLine) {
  prompt("> ");
  // Esc replaces the typed "xy" with the last line kept; none exists yet, so the line becomes
  // empty.
  EXPECT_EQ(enter(text("xy") + std::vector<KeyStroke>{plain(kEsc)}), "\r");  // empty recall
  next_turn();
  EXPECT_EQ(enter(text("look")), "look\r");
  next_turn();
  EXPECT_EQ(enter({}), "\r");  // an empty line is not kept
  next_turn();
  EXPECT_EQ(enter(text("xyz") + std::vector<KeyStroke>{plain(kEsc)}), "look\r");
  next_turn();
  // F3 recalls as Esc does and leaves the cursor at the end, so the 's' is appended.
  EXPECT_EQ(enter(key(kF3) + text("s")), "looks\r");
  EXPECT_EQ(row(24), "> looks");
}

TEST_F(LineInput, ALineWithMenusOffIsNotKeptForRecall) {
  EXPECT_EQ(enter(text("look")), "look\r");
  script(text("yes\r"));
  EXPECT_EQ(game_reads(1), "yes\r");
  // The switch is back at 0 after the line, so it holds for that one line only.
  EXPECT_EQ(con().MenusOff, 0);
  EXPECT_EQ(enter(key(kF3)), "look\r");
}

TEST_F(LineInput, AMenuWordChosenWhileTypingIsTheLineAndTheTypedTextComesBackNextTime) {
  build_menus(rt());
  prepare_pointer(rt());
  prompt("> ");
  script(text("exa") + key(kLeft));
  // Then the mouse: onto the bar, a click that opens "Files", down to "Save", a click.
  front_end_.mouse_after_key = 4;
  // Each step is x, y, buttons and the number of driver reads it lasts. Height 20 is on the bar
  // and 35 on the item; button value 1 is a press, and the 0 after it the release. They start
  // after four keys: "exa" and the left arrow.
  front_end_.mouse_steps = {{100, 20, 0, 3}, {100, 20, 1, 3}, {100, 20, 0, 3},
                            {100, 35, 0, 6}, {100, 35, 1, 3}, {100, 35, 0, 1}};
  EXPECT_EQ(game_reads(), "Save\r");
  EXPECT_EQ(row(24), "> Save");
  next_turn();
  script(text("m\r"));
  // The text comes back with the cursor at its end, not where the left arrow had put it: otherwise
  // 'm' would give "exma".
  EXPECT_EQ(game_reads(), "exam\r");
  EXPECT_EQ(row(24), "> exam");
}

TEST_F(LineInput, WithMenusOffAClickOnTheBarDoesNothing) {
  build_menus(rt());
  prepare_pointer(rt());
  script(text("no") + text("\r"));
  // The mouse plays after "no", and the front end holds the CR back until its steps are used up,
  // so the clicks fall in the middle of the line.
  front_end_.mouse_after_key = 2;
  front_end_.mouse_steps = {
      {100, 20, 0, 3}, {100, 20, 1, 3}, {100, 35, 0, 6}, {100, 35, 1, 3}, {100, 35, 0, 1}};
  EXPECT_EQ(game_reads(1), "no\r");
  // Shows that the clicks were really played and ignored, not skipped.
  EXPECT_EQ(front_end_.next_mouse_step, front_end_.mouse_steps.size());
}

TEST_F(LineInput, ALineHolds191CharactersAndEnterStillWorks) {
  const std::string full(kMaxInputChars, 'a');
  // The last three characters find no room and are dropped, while Enter is still taken.
  EXPECT_EQ(enter(text(full + "bcd")), full + "\r");
  // The recalled line is full, so the backspace has to make room for the 'z': 190 times 'a' and
  // then 'z'.
  EXPECT_EQ(enter(key(kF3) + text("\b") + text("z")), full.substr(1) + "z\r");
}

TEST_F(LineInput, TheGameReadsTheLineOneCharacterAtATimeThenANewLine) {
  script(text("go\r"));
  EXPECT_EQ(next_line_char(rt(), 0), 'g');
  EXPECT_EQ(next_line_char(rt(), 0), 'o');
  EXPECT_EQ(next_line_char(rt(), 0), '\r');
  script(text("n\r"));
  EXPECT_EQ(next_line_char(rt(), 0), 'n');
}

TEST_F(LineInput, TheCursorBlinksEveryEightRetracesWhileWaiting) {
  // Nothing arrives for a while: the underline shows for 8 retraces and hides for 8.
  for (int i = 0; i < 20; ++i) front_end_.pending.push_back({});
  std::vector<KeyStroke> keys = text("k\r");
  // These keys queue behind the 20 blank ones, each of which makes one poll find nothing and so
  // keeps the editor waiting.
  script(keys);
  prompt("> ");
  EXPECT_EQ(game_reads(), "k\r");
  // 16 frames are one full blink, 8 shown and 8 hidden.
  EXPECT_GE(front_end_.frames, 16);
  // The underline is gone once the key arrived: the cell after the text is blank.
  EXPECT_EQ(cell(scr().FrontPage, 24, 3), ' ');
}

TEST_F(LineInput, PrinterGetsThePromptAndTheFinishedLineButNotTheEditing) {
  con().PrinterEcho = true;
  prompt("You are in a hall.^> ");
  // Two backspaces turn "lokk" into "lo", and "ok" completes it. The printout has only "look",
  // then its CR; the blank and CR LF after it come from the next '^'.
  EXPECT_EQ(enter(text("lokk\b\bok")), "look\r");
  prompt("^Dark.^");
  EXPECT_EQ(printed(), "You are in a hall. \r\n> look\r \r\nDark. \r\n");
}

// The machine's transcript gets what the printer would, whether the game's echo is on or off.
TEST_F(LineInput, TranscriptIsThePrintoutWhateverThePrinterSwitchSays) {
  for (const bool echo : {true, false}) {
    // A new transcript for each round, so the second is not compared with the text of both.
    machine_->transcript = Transcript();
    con().PrinterEcho = echo;
    prompt("You are in a hall.^> ");
    EXPECT_EQ(enter(text("lokk\b\bok")), "look\r");
    prompt("^Dark.^");
    EXPECT_EQ(transcript_text(), "You are in a hall. \r\n> look\r \r\nDark. \r\n") << echo;
  }
}

TEST_F(LineInput, TypeAheadKeepsKeysInOrderAndPeekTakeSeeExtendedKeysWhole) {
  type("ab");
  machine_->keyboard.push(extended(0x3F));  // F5
  // Moves 'a', 'b' and F5 into the type-ahead buffer; the 'c' typed afterwards stays at the BIOS.
  drain_keyboard(rt().machine, rt().keyboard);
  type("c");
  EXPECT_EQ(peek_key(rt().machine, rt().keyboard), 'a');
  take_key(rt().machine, rt().keyboard);
  take_key(rt().machine, rt().keyboard);
  // An extended key is seen as its scan code with bit 7 set: 0x3F becomes 0xBF. One take removes
  // it whole.
  EXPECT_EQ(peek_key(rt().machine, rt().keyboard), 0xBF);
  take_key(rt().machine, rt().keyboard);
  EXPECT_EQ(peek_key(rt().machine, rt().keyboard), 'c');  // from the BIOS once the buffer is empty
  take_key(rt().machine, rt().keyboard);
  EXPECT_EQ(peek_key(rt().machine, rt().keyboard), std::nullopt);
}

TEST_F(LineInput, AFullTypeAheadBufferLeavesFurtherKeysAtTheBios) {
  for (int round = 0; round < 16; ++round) {
    type("0123456789abcdef");
    drain_keyboard(rt().machine, rt().keyboard);
  }
  // 16 rounds of 16 keys offer 256, one more than fits. The cast takes the distance modulo 256, so
  // it holds after the write index wraps; a distance of 256 would read as 0, the same as empty.
  EXPECT_EQ(static_cast<uint8_t>(rt().keyboard.TypeAheadWrite - rt().keyboard.TypeAheadRead), 255);
  EXPECT_FALSE(machine_->keyboard.empty());
}

}  // namespace
}  // namespace ruvo::test
