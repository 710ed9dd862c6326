// The command-tail scan of start-up.
#include "startup/command_tail.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ruvo {
namespace {

struct TailCase {
  std::string tail;
  std::string path1, path2;
  bool mouse;
};
void PrintTo(const TailCase& c, std::ostream* out) {
  *out << '"' << c.tail << '"';
}

class CommandTailScan : public testing::TestWithParam<TailCase> {};

TEST_P(CommandTailScan, StoresPathsAndOption) {
  const TailCase& c = GetParam();
  const CommandTail s = parse_command_tail(c.tail);
  EXPECT_EQ(field_text(s.PicturePath1), c.path1);
  EXPECT_EQ(field_text(s.PicturePath2), c.path2);
  EXPECT_EQ(s.MouseEnabled, c.mouse);
  EXPECT_EQ(s.PicturePath1.back(), 0);
  EXPECT_EQ(s.PicturePath2.back(), 0);
}

const std::string k50(50, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandTailScan,
    testing::Values(
        TailCase{" pics\\disk1.pix pics\\disk2.pix /m", "pics\\disk1.pix", "pics\\disk2.pix", true},
        TailCase{" C:\\DISK1.PIX C:\\DISK2.PIX /M\r", "C:\\DISK1.PIX", "C:\\DISK2.PIX", true},
        // The letter must be the second character of the option word.
        TailCase{" a b M", "a", "b", false}, TailCase{" a b -M", "a", "b", true},
        TailCase{" a b /x", "a", "b", false},
        // Commas delimit like spaces; the letter is taken in either case (bits 5 and 7 off).
        TailCase{" a,b,/m", "a", "b", true}, TailCase{" a b /\xCD", "a", "b", true},
        // Each delimiter ends one word, so a second blank makes an empty word.
        TailCase{" a  b /M", "a", "", false},
        // The end of the tail and a CR end the scan: missing words are empty.
        TailCase{"", "", "", false}, TailCase{" ", "", "", false}, TailCase{" a", "a", "", false},
        TailCase{" a\rb /M", "a", "", false},
        // Nothing after the CR counts, not even as the option letter at p + 1.
        TailCase{" a b \rM", "a", "b", false}, TailCase{"\r a b /M", "", "", false},
        // The first character is skipped whatever it is.
        TailCase{"Xa b /M", "a", "b", true},
        // An over-long word is cut to its field; the scan goes on after the whole word.
        TailCase{" " + k50 + " b /M", std::string(44, 'x'), "b", true}));

}  // namespace
}  // namespace ruvo
