// The window's remembered place: what is written reads back; anything else is not used.
#include "frontends/sdl/sdl_window_placement.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(load_window_placement(file), placement);
  EXPECT_EQ(load_window_placement(folder.path() / "missing"), std::nullopt);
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
