/*
 * Feeds text to a transcript in pieces and checks where lines are cut, what stays unfinished, and
 * which lines remain once the limit is passed.
 */
#include "machine/transcript.h"

#include <gtest/gtest.h>

#include <string>

namespace ruvo {
namespace {

void write(Transcript& t, std::string_view text) {
  t.write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

TEST(Transcript, CrLfEndsALineAndALoneCrStaysInIt) {
  Transcript t;
  write(t, "> look\r \r\nDark");
  write(t, ". \r");
  // The CR came with the previous write, so the pair must be recognised across calls.
  write(t, "\n");
  ASSERT_EQ(t.lines().size(), 2u);
  EXPECT_EQ(t.lines()[0], "> look\r ");
  EXPECT_EQ(t.lines()[1], "Dark. ");
  EXPECT_EQ(t.partial(), "");
  EXPECT_EQ(t.lines_completed(), 2u);
}

TEST(Transcript, KeepsTheNewestLinesAndCountsAll) {
  Transcript t;
  for (std::size_t i = 0; i < Transcript::kMaxLines + 5; ++i) write(t, std::to_string(i) + "\r\n");
  EXPECT_EQ(t.lines().size(), Transcript::kMaxLines);
  // Five lines too many push out 0 to 4, while the completed count still includes them.
  EXPECT_EQ(t.lines().front(), "5");
  EXPECT_EQ(t.lines_completed(), Transcript::kMaxLines + 5);
}

}  // namespace
}  // namespace ruvo
