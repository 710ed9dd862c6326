// The window's record of the lines entered, read from the transcript at each wait for a line.
#include "frontends/sdl/sdl_typed_lines.h"

#include <gtest/gtest.h>

#include <string_view>

#include "machine/transcript.h"

namespace ruvo {
namespace {

void write(Transcript& transcript, std::string_view text) {
  transcript.write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Every line the game took counts and is kept for Ctrl+Up, also one typed ahead whole (taken
// without a wait: "take shell") and one the game has not yet ended with a line end; after a
// transcript is put back, the count goes on.
TEST(TypedLines, CountsEveryLineTakenAndKeepsTheLinesForCtrlUp) {
  TypedLines typed;
  Transcript transcript;
  const struct {
    std::string_view written;  // since the wait before
    uint64_t entered;
  } waits[] = {
      {"Pondering... You are on a beach.\r\n>", 0},
      {"look\r \r\nSand.\r\n>take shell\r \r\nTaken.\r\n>", 2},
      {"inventory\r", 3},
      {" \r\nA shell.\r\n>", 3},
  };
  for (const auto& wait : waits) {
    write(transcript, wait.written);
    typed.line_wait_begins(transcript);
    EXPECT_EQ(typed.lines_entered(), wait.entered) << wait.written;
  }
  EXPECT_EQ(typed.older(), "inventory");
  EXPECT_EQ(typed.older(), "take shell");
  EXPECT_EQ(typed.older(), "look");
  EXPECT_EQ(typed.older(), std::nullopt);

  transcript.restore({"Pondering... You are on a beach."}, ">", 1);
  typed.line_wait_begins(transcript);
  write(transcript, "north\r \r\nA path.\r\n>");
  typed.line_wait_begins(transcript);
  EXPECT_EQ(typed.lines_entered(), 4u);
  EXPECT_EQ(typed.older(), "north");
}

}  // namespace
}  // namespace ruvo
