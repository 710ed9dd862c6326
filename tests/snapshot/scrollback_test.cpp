// The window's read-back history on the bundled game's first room: the lines that scrolled
// under the picture are there, with the prompt at the bottom and the row that explains.
#include <gtest/gtest.h>

#include "frontends/sdl/sdl_scrollback.h"
#include "game_play.h"

namespace ruvo::test {
namespace {

// Looks for the text inside single rows, so a phrase that wraps from one row to the next is not
// found.
bool has(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

TEST(Scrollback, ShowsTheLinesThatScrolledUnderThePicture) {
  GamePlay play("{Enter}");
  const Transcript& transcript = play.program().machine.transcript;
  const std::string covered = "The letter came a week ago";
  // This must hold first: since the line is not on the screen, finding it in the rows below shows
  // that it came from the transcript.
  ASSERT_EQ(read_screen_text(play.program().machine.ega).find(covered), std::string::npos)
      << "the picture covers the start of the first room's text";

  const std::vector<std::string> rows = scrollback_rows(transcript, 0);
  // The extra row is the one that explains the keys. The test stops here on a wrong count because
  // the next checks index into the rows.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kScrollbackRows + 1));
  EXPECT_TRUE(has(rows, covered));
  EXPECT_TRUE(has(rows, "A pink shell lies half buried in the sand."));
  EXPECT_EQ(rows[kScrollbackRows - 1], "> ") << "the line being typed comes last";
  EXPECT_NE(rows.back().find("Esc, End or typing"), std::string::npos);
  for (const std::string& row : rows) EXPECT_LE(row.size(), 80u) << row;
}

// A typed line longer than a screen row is read back in as many rows as the editor showed.
TEST(Scrollback, KeepsEveryRowOfALongTypedLine) {
  std::string typed;
  for (int i = 0; i < 17; ++i) typed += "blorp ";
  GamePlay play("{Enter}" + typed + "WXYZ\n");
  const std::vector<std::string> rows = scrollback_rows(play.program().machine.transcript, 0);
  std::string joined;
  for (const std::string& row : rows) {
    EXPECT_LE(row.size(), 80u) << row;
    if (row.starts_with("> blorp") || row.starts_with("blorp ")) joined += row;
  }
  EXPECT_EQ(joined, "> " + typed + "WXYZ");
}

TEST(Scrollback, MovesWithinTheHistoryAndNoFurther) {
  GamePlay play("{Enter}look\nlook\nlook\ni\n");
  const Transcript& transcript = play.program().machine.transcript;
  const int limit = scrollback_limit(transcript);
  ASSERT_GT(limit, 0);
  EXPECT_EQ(scrollback_rows(transcript, limit + 50), scrollback_rows(transcript, limit));
  EXPECT_EQ(scrollback_rows(transcript, -5), scrollback_rows(transcript, 0));
  // The oldest rows: the start-up line, on a row of its own as the window showed it.
  const std::vector<std::string> oldest = scrollback_rows(transcript, limit);
  EXPECT_EQ(oldest[0], "Pondering... ");
  EXPECT_TRUE(oldest[1].starts_with("GULL POINT LIGHT")) << oldest[1];
  EXPECT_NE(scrollback_rows(transcript, 1), scrollback_rows(transcript, 0));
}

}  // namespace
}  // namespace ruvo::test
