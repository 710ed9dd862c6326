// Undo and redo in a played game: the screen, the memory and the transcript go back to the
// start of a line, and playing on from there is the same as never having gone further.
#include <gtest/gtest.h>

#include "game_play.h"
#include "snapshot/undo_history.h"
#include "temp_folder.h"

namespace ruvo::test {
namespace {

TEST(Undo, UndoAndRedoAcrossAPictureChangeAndAMenuChoice) {
  const TempFolder folder;
  const std::string at = folder.path().string() + "/";
  // Text, Brief from the menus, undone and redone; the shell; east to the jetty (its own
  // picture), back twice and forward once, east again; a look.
  const std::string menu = "{Enter}{wait 20}{click 240 215}{click 240 231}";
  const std::string script = menu + "{text " + at + "brief.txt}{undo}{text " + at +
                             "verbose.txt}{redo}x shell\n{shot " + at + "beach.png}{text " + at +
                             "beach.txt}e\n{shot " + at + "jetty.png}{undo}{shot " + at +
                             "undone.png}{text " + at + "undone.txt}{undo}{redo}e\nlook\n";
  ::testing::internal::CaptureStderr();
  const GamePlay undone(script);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("nothing to"), std::string::npos) << said;

  EXPECT_NE(folder.read("brief.txt").find("Descriptions: brief."), std::string::npos);
  EXPECT_EQ(folder.read("verbose.txt").find("Descriptions: brief."), std::string::npos);
  EXPECT_NE(folder.read("beach.png"), folder.read("jetty.png"));
  EXPECT_TRUE(folder.read("undone.png") == folder.read("beach.png")) << "the picture came back";
  EXPECT_EQ(folder.read("undone.txt"), folder.read("beach.txt"));

  const GamePlay straight(menu + "x shell\ne\nlook\n");
  expect_same(straight.outcome(), undone.outcome());
}

// Whether the moments are compressed while the player thinks or only when the history fills
// (a script's runs), the same moments come back.
TEST(Undo, AHundredMovesAreUndoneInBoundedMemory) {
  constexpr int kMoves = 123, kUndone = 100;
  const char* moves[] = {"e\n", "look\n", "w\n", "x shell\n", "i\n"};
  std::string script = "{Enter}";
  for (int i = 0; i < kMoves; ++i) script += moves[i % 5];
  for (int i = 0; i < kUndone; ++i) script += "{undo}";
  // Esc recalls the line typed last before the moment undone to, and Enter gives it again.
  script += "{Esc}\n";
  std::string first_moves = "{Enter}";
  for (int i = 0; i < kMoves - kUndone; ++i) first_moves += moves[i % 5];
  first_moves += "{Esc}\n";
  const Outcome straight = GamePlay(first_moves).outcome();

  for (const auto compression :
       {UndoHistory::Compression::kWhileWaiting, UndoHistory::Compression::kWhenFull}) {
    SCOPED_TRACE(compression == UndoHistory::Compression::kWhenFull ? "when full" : "waiting");
    ::testing::internal::CaptureStderr();
    const GamePlay undone(script, {}, compression);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Every undo found its moment: none was dropped to keep the memory bound.
    EXPECT_EQ(said.find("nothing to undo"), std::string::npos) << said;
    EXPECT_LE(undone.keeper().history().memory_used(), UndoHistory::kDefaultMemoryLimit);
    expect_same(straight, undone.outcome());
  }
}

TEST(Undo, NothingToUndoAtTheFirstLineNorToRedoAfterANewOne) {
  ::testing::internal::CaptureStderr();
  const GamePlay play("{Enter}{undo}look\n{undo}i\n{redo}");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("script line 1: nothing to undo"), std::string::npos) << said;
  EXPECT_NE(said.find("script line 3: nothing to redo"), std::string::npos) << said;
}

}  // namespace
}  // namespace ruvo::test
