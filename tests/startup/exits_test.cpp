// The exit through DOS: the screen mode it restores, the text DOS prints and what standard
// error gets.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "services/program_end.h"
#include "test_runtime.h"

namespace ruvo {
namespace {

// Ends the program through exit_to_dos and checks the ProgramExit it throws, the video mode and
// the console text, which goes to a temporary file. With no saved mode 0x10 stays set; with 3
// saved, 3 replaces it.
TEST(ExitToDos, RestoresTheSavedModeOnlyOnceItWasRead) {
  for (const std::optional<uint8_t> saved : {std::optional<uint8_t>(), std::optional<uint8_t>(3)}) {
    test::TestRuntime t;
    std::FILE* console = std::tmpfile();
    t.machine->dos.set_console_output(console);
    t.machine->bios.set_video_mode(0x10);
    t.rt->services.SavedVideoMode = saved;
    try {
      exit_to_dos(*t.rt, kNoEgaMessage);
      FAIL() << "no exit";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, kExitFatal);
      // The message joins the two lines with a space, while the console text keeps each CR LF.
      EXPECT_EQ(exit.message, "Unable to locate EGA device. Please use text only version.");
      EXPECT_FALSE(exit.on_screen);
    }
    EXPECT_EQ(t.machine->bios.get_video_mode(), saved.value_or(0x10));
    // Writing left the position at the end, where a read would find nothing.
    std::rewind(console);
    char text[80] = {};
    const std::size_t length = std::fread(text, 1, sizeof text - 1, console);
    EXPECT_EQ(std::string(text, length),
              "Unable to locate EGA device.\r\nPlease use text only version.\r\n");
    std::fclose(console);
  }
}

TEST(ExitToDos, AddsTheDetail) {
  test::TestRuntime t;
  std::FILE* console = std::tmpfile();
  t.machine->dos.set_console_output(console);
  try {
    exit_to_dos(*t.rt, "Gone\r\n$", kExitQuit, "(why)");
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitQuit);
    // One space stands between text and detail in place of the CR LF.
    EXPECT_EQ(exit.message, "Gone (why)");
  }
  std::fclose(console);
}

}  // namespace
}  // namespace ruvo
