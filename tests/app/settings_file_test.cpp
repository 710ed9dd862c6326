// The settings file: each key applied where the command line left its option unset, and
// every line it cannot use named with the file and the line, the rest still applied.
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Comments, blank lines and uneven spacing all appear in one text, so the empty notice list shows
// that each form is accepted without complaint.
TEST(SettingsFile, AppliesWhatTheCommandLineLeftUnset) {
  test::TempFolder folder;
  const fs::path root = folder.path() / "saves";
  // The # in "3  # large" follows blanks and starts a comment, leaving 3. The one in /tmp/p#1.txt
  // touches the value and stays part of it.
  const std::string text =
      "# mine\n\nscale = 3  # large\n  mouse=off  \nprinter = /tmp/p#1.txt\nsave-root = " +
      root.string() + "\n";
  Options options;
  EXPECT_EQ(apply_settings(text, "ruvo.conf", options), std::vector<std::string>{});
  EXPECT_EQ(options.scale, 3);
  EXPECT_EQ(options.mouse, false);
  EXPECT_EQ(options.printer, fs::path("/tmp/p#1.txt")) << "a # inside a value is kept";
  EXPECT_EQ(options.save_root, root);
  // Nothing in the test makes this folder, so apply_settings has to create it.
  EXPECT_TRUE(fs::is_directory(root));

  // Each of the four keys now meets an option already given. Two of them are blocked by a
  // different option: --no-printer stops printer, and --save-dir stops save-root.
  Options given =
      parse_options({"--scale", "1", "--mouse", "--no-printer", "--save-dir", "."}).options;
  // A key passed over because its option is set is no mistake, so it earns no notice.
  EXPECT_EQ(apply_settings(text, "ruvo.conf", given), std::vector<std::string>{});
  EXPECT_EQ(given.scale, 1);
  EXPECT_EQ(given.mouse, true);
  EXPECT_FALSE(given.printer);
  EXPECT_FALSE(given.save_root) << "--save-dir goes over the save root";

  // "none" is a word of its own here: it sets no_printer and is not refused as a relative path.
  Options none;
  apply_settings("printer = none\n", "ruvo.conf", none);
  EXPECT_TRUE(none.no_printer);
}

TEST(SettingsFile, LinesItCannotUseAreNamedAndLeftOut) {
  test::TempFolder folder;
  // A plain file, so no folder can be made beneath it for the save-root case.
  const fs::path blocked = folder.write_text("file", "");
  // The notice is searched for as a fragment, so a case may give only its beginning.
  struct Case {
    std::string line;
    std::string notice;
  } cases[] = {
      {"colour = blue", "unknown setting \"colour\""},
      {"scale", "not a setting"},
      {"scale = 40", "scale is out of range (1 to 16), not \"40\""},
      {"scale = big", "scale expects a number from 1 to 16, not \"big\""},
      {"scale = 2x", "scale expects a number"},
      {"mouse = maybe", "mouse expects on or off"},
      {"printer = printer.txt", "printer expects an absolute path"},
      {"save-root = " + (blocked / "under").string(), "save-root names no folder"},
  };
  for (const Case& c : cases) {
    Options options;
    // The case's line comes third, after a setting and a comment. The expected ":3:" therefore
    // shows that comment lines are counted too.
    const std::vector<std::string> notices = apply_settings(
        "mouse = on\n# a comment\n" + c.line + "\nscale = 2\n", "/home/p/ruvo.conf", options);
    ASSERT_EQ(notices.size(), 1u) << c.line;
    EXPECT_EQ(notices[0].find("/home/p/ruvo.conf:3: "), 0u) << notices[0];
    EXPECT_NE(notices[0].find(c.notice), std::string::npos) << notices[0];
    EXPECT_EQ(options.mouse, true) << "the other lines still count";
    // This line follows the bad one, so a refused scale must not count as already set.
    EXPECT_EQ(options.scale, 2) << c.line;
  }
}

// A folder, a FIFO or a huge file in the settings file's place is named; none blocks.
TEST(SettingsFile, AFileThatCannotBeReadIsNamed) {
  test::TempFolder folder;
  const fs::path file = folder.path() / "ruvo.conf";
  Options options;
  EXPECT_EQ(apply_settings_file(file, options), std::vector<std::string>{}) << "no file";
  fs::create_directory(file);
  std::vector<std::string> notices = apply_settings_file(file, options);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(file.string() + ": it is a folder"), std::string::npos) << notices[0];
  fs::remove(file);
  // Opening a FIFO for reading normally waits for a writer, and there is none here. A blocking
  // open would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  notices = apply_settings_file(file, options);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(file.string()), std::string::npos) << notices[0];
  fs::remove(file);
  // Grows the empty file to 16 MiB (1 << 24 bytes) without writing its contents.
  fs::resize_file(folder.write_text("ruvo.conf", ""), 1 << 24);
  notices = apply_settings_file(file, options);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(file.string()), std::string::npos) << notices[0];
}

}  // namespace
}  // namespace ruvo
