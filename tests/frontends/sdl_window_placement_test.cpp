// The window's remembered place: what is written reads back; anything else is not used.
#include "frontends/sdl/sdl_window_placement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace ruvo {
namespace {

TEST(WindowPlacement, WhatIsSavedLoadsBackInAFolderMadeForIt) {
  test::TempFolder folder;
  const auto file = folder.path() / "config" / "ruvo" / "window";
  const WindowPlacement placement{-40, 25, 1920, 1440, true};
  ASSERT_TRUE(save_window_placement(file, placement));
  std::string notice;
  EXPECT_EQ(load_window_placement(file, notice), placement);
  EXPECT_EQ(load_window_placement(folder.path() / "missing", notice), std::nullopt);
  EXPECT_EQ(notice, "") << "no file is nothing to tell";
}

// A folder, a FIFO with no writer, a huge file or one of other words in the file's place is
// not used, and a one-line notice names the file; none blocks or stops the window.
TEST(WindowPlacement, AFileThatCannotBeUsedIsNamedInANotice) {
  test::TempFolder folder;
  const auto file = folder.path() / "window";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* said;
  } cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(file); }, "folder"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
      {"a huge file",
       [&] { std::filesystem::resize_file(folder.write_text("window", ""), 1 << 20); }, "large"},
      {"other words", [&] { folder.write_text("window", "x 1\n"); }, "not a window's place"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(file);
    c.make();
    std::string notice;
    EXPECT_EQ(load_window_placement(file, notice), std::nullopt) << c.what;
    EXPECT_NE(notice.find(file.string()), std::string::npos) << notice;
    EXPECT_NE(notice.find(c.said), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
  }
}

TEST(WindowPlacement, AFileThatSaysAnythingElseIsNotUsed) {
  const std::string good = "x 1\ny 2\nwidth 640\nheight 480\nfullscreen 0\n";
  ASSERT_TRUE(parse_window_placement(good));
  for (const std::string& bad : std::vector<std::string>{
           "",
           "x 1\ny 2\nwidth 640\nheight 480\n",                          // a field missing
           good + "x 3\n",                                               // twice
           "x 1\ny 2\nwidth 0\nheight 480\nfullscreen 0\n",              // no size
           "x 1\ny 2\nwidth 640\nheight 480\nfullscreen 2\n",            // not 0 or 1
           "x 1\ny 2\nwidth 640px\nheight 480\nfullscreen 0\n",          // not a number
           "x 1\ny 2\nwidth 99999999\nheight 480\nfullscreen 0\n",       // beyond any screen
           "x 1\ny 2\nwidth 640\nheight 480\nfullscreen 0\ndepth 24\n",  // unknown
           "x1\n",
       })
    EXPECT_EQ(parse_window_placement(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace ruvo
