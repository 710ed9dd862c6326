/*
 * Feeds raw bytes to a fresh Transcript in each test and checks how they split into lines, how
 * many lines are held, and which marked row starts remain.
 */
#include "machine/transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruvo {
namespace {

void write(Transcript& t, std::string_view text) {
  t.write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

TEST(Transcript, CrLfEndsALineAndALoneCrStaysInIt) {
  Transcript t;
  write(t, "> look\r \r\nDark");
  // The CR ending this write must still pair with the LF that opens the next.
  write(t, ". \r");
  write(t, "\n");
  ASSERT_EQ(t.lines().size(), 2u);
  EXPECT_EQ(t.lines()[0], "> look\r ");
  EXPECT_EQ(t.lines()[1], "Dark. ");
  EXPECT_EQ(t.partial(), "");
  EXPECT_EQ(t.lines_completed(), 2u);
}

TEST(Transcript, KeepsTheNewestLinesAndCountsAll) {
  Transcript t;
  // Five lines too many, so "0" to "4" drop out and "5" becomes the oldest.
  for (std::size_t i = 0; i < Transcript::kMaxLines + 5; ++i) write(t, std::to_string(i) + "\r\n");
  EXPECT_EQ(t.lines().size(), Transcript::kMaxLines);
  EXPECT_EQ(t.lines().front(), "5");
  EXPECT_EQ(t.lines_completed(), Transcript::kMaxLines + 5);
}

// Row starts are kept for the lines still held, by line number, and none survive a restore.
TEST(Transcript, KeepsTheRowStartsOfTheLinesItHolds) {
  Transcript t;
  write(t, "Pondering. ");
  // Marks column 11, the length of "Pondering. ".
  t.mark_row_start();
  write(t, "Title\r\nBe");
  t.mark_row_start();
  t.mark_row_start();
  EXPECT_EQ(t.row_starts(0), std::vector<std::size_t>{11});
  EXPECT_EQ(t.row_starts(1), (std::vector<std::size_t>{2, 2}));
  for (std::size_t i = 0; i < Transcript::kMaxLines; ++i) write(t, "\r\n");
  EXPECT_EQ(t.row_starts(0), std::vector<std::size_t>{});
  EXPECT_EQ(t.row_starts(1), (std::vector<std::size_t>{2, 2}));
  t.restore({"Pondering. Title"}, "", 1);
  EXPECT_EQ(t.row_starts(1), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace ruvo
