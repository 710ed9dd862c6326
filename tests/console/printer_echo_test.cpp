#include "console/game_text.h"
#include "console/line_input.h"
#include "console/screen_text.h"
#include "console_fixture.h"
#include "startup/system_traps.h"

namespace ruvo::test {
namespace {

class PrinterEcho : public ConsoleTest {
 protected:
  PrinterEcho() {
    con().TextCursor = kBottomRowStart;
    con().PrinterEcho = true;
  }
  void say(std::string_view text, uint8_t window = 0) {
    for (char ch : text) put_game_char(rt(), static_cast<uint8_t>(ch), window, 0);
  }
};

TEST_F(PrinterEcho, TranscriptOfShortAndFullLinesStatusOutputAndEchoSwitchedOffMidText) {
  const std::string full = std::string(79, '-') + "X";
  say("You are in a hall.^");
  say(full + "^");
  say("Score: 5^", 1);
  say("Still here^");
  // Echo follows the drawing: the pending line goes unechoed once echo is off.
  say("gone");
  con().PrinterEcho = false;
  say("^");
  EXPECT_EQ(printed(), "You are in a hall. \r\n" + full + "\r\nStill here \r\n");
  EXPECT_EQ(row(23), "Gone");
}

class FailingPrinter : public ConsoleTest {
 protected:
  FailingPrinter() {
    machine_->printer = PrinterDevice("/dev/full");
    install_system_traps(rt());
    con().TextCursor = kBottomRowStart;
    con().PrinterEcho = true;
  }
};

TEST_F(FailingPrinter, TheFirstFailingByteShowsTheMessageOnceSwitchesEchoOffAndTextGoesOn) {
  script_text(" ");  // the key the message waits for
  for (char ch : std::string("abc\r")) put_char(rt(), static_cast<uint8_t>(ch));
  EXPECT_FALSE(con().PrinterEcho);
  EXPECT_TRUE(rt().services.PrinterFailed);
  EXPECT_EQ(front_end_.next_key, 1u);  // one message, one key
  EXPECT_EQ(row(23), "abc");           // the message was erased again
}

}  // namespace
}  // namespace ruvo::test
