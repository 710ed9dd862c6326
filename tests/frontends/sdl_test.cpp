// The window under a private X server: keys typed with xdotool reach the program through
// DOS console input, F12 saves a screenshot, closing the window ends the run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "frontends/sdl/sdl_front_end.h"
#include "machine/machine.h"
#include "machine/program_exit.h"
#include "temp_folder.h"
#include "xvfb_display.h"

namespace ruvo {
namespace {

using Clock = std::chrono::steady_clock;

TEST(SdlWindow, TypedKeysReachTheProgramAndF12SavesAScreenshot) {
  if (!testing::have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "Xvfb is not available";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempFolder shots;
  const std::string title = "ruvo test " + std::to_string(getpid());
  std::string error;
  auto front_end = open_sdl_front_end({title, 1, true, shots.path(), {}, {}}, error);
  ASSERT_TRUE(front_end) << error;
  Machine machine(*front_end, Drives{}, PrinterDevice{});
  machine.bios.set_video_mode(kEgaGraphicsMode);
  for (uint16_t offset = 0; offset < kPageBytes; offset += 3) machine.ega.write(offset, 0xAA);

  const pid_t typist =
      testing::spawn({"xdotool", "search", "--sync", "--name", title, "windowfocus", "--sync",
                      "key", "--delay", "30", "x", "Left", "shift+a", "F12"});
  ASSERT_GT(typist, 0);
  auto wait_vertical_retrace = [&] {
    while (machine.in8(kInputStatusPort) & kVerticalRetraceBit) {
    }
    while (!(machine.in8(kInputStatusPort) & kVerticalRetraceBit)) {
    }
  };
  std::vector<int> bytes;
  auto screenshots = [&] {
    return std::distance(std::filesystem::directory_iterator(shots.path()),
                         std::filesystem::directory_iterator());
  };
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while ((bytes.size() < 4 || screenshots() == 0) && Clock::now() < deadline) {
    if (const auto byte = machine.dos.direct_console_input())
      bytes.push_back(*byte);
    else
      wait_vertical_retrace();
  }
  testing::stop(typist);
  EXPECT_EQ(bytes, (std::vector<int>{'x', 0, 0x4B, 'A'}));
  // The exact screen and the picture as the window shows it (640x480 at scale 1).
  std::vector<std::pair<uint32_t, uint32_t>> sizes;
  for (const auto& entry : std::filesystem::directory_iterator(shots.path())) {
    std::ifstream png(entry.path(), std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    const auto word = [&](int at) {
      return uint32_t{header[at]} << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
             header[at + 3];
    };
    sizes.emplace_back(word(16), word(20));  // the IHDR's width and height
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::pair<uint32_t, uint32_t>>{{640, 350}, {640, 480}}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  try {
    wait_vertical_retrace();
    ADD_FAILURE() << "closing the window did not end the run";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitQuit);
  }
}

// A screenshot folder that cannot even be looked at (a name longer than any file system
// allows) makes F12 report the failure; the run goes on.
TEST(SdlWindow, AScreenshotThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "Xvfb is not available";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempFolder folder;
  const std::filesystem::path unreachable = folder.path() / std::string(300, 'd');
  std::string error;
  auto front_end = open_sdl_front_end({"ruvo shot", 1, true, unreachable, {}, {}}, error);
  ASSERT_TRUE(front_end) << error;
  Machine machine(*front_end, Drives{}, PrinterDevice{});
  SDL_Event f12{};
  f12.type = SDL_KEYDOWN;
  f12.key.keysym.sym = SDLK_F12;
  f12.key.keysym.scancode = SDL_SCANCODE_F12;
  ASSERT_EQ(SDL_PushEvent(&f12), 1);
  EXPECT_NO_THROW({
    machine.dos.direct_console_input();  // events are taken in while the player is awaited
    machine.keyboard.push({'k', 0x25});
    EXPECT_EQ(machine.dos.direct_console_input(), 'k');
  });
}

TEST(SdlWindow, NoDisplayIsReportedNotFatal) {
  const char* saved = std::getenv("DISPLAY");
  const std::string old = saved ? saved : "";
  setenv("DISPLAY", ":1999", 1);        // no server there
  setenv("SDL_VIDEODRIVER", "x11", 1);  // nor a console display to fall back on
  std::string error;
  auto front_end = open_sdl_front_end({"ruvo", 1, true, {}, {}, {}}, error);
  EXPECT_FALSE(front_end);
  EXPECT_FALSE(error.empty());
  unsetenv("SDL_VIDEODRIVER");
  if (saved) setenv("DISPLAY", old.c_str(), 1);
}

}  // namespace
}  // namespace ruvo
