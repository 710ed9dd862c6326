// save_game and restore_game in the save folder (drive C), through our DOS.
#include "services/saved_games.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "full_disk.h"
#include "service_fixture.h"
#include "temp_folder.h"

namespace ruvo::testing {
namespace {

// Runs the save trap 0xA0F4 and the restore trap 0xA0F5 against a real folder and checks the
// registers, the image and the files they leave. A test fills the bytes at kStretch, and service()
// writes the name at kName, loads the registers, runs the trap and checks what must survive it.
// The outcome is then read from D7, 0 for success and 0xFF for failure, and from the byte count in
// the low word of D0. The trap changes the name in place, so service() writes it afresh before a
// call.
constexpr uint16_t kName = 0x0100, kStretch = 0x4000;

class SavedGames : public ServiceTest {
 protected:
  void set_name(const std::string& name) {
    // The loop runs one step past the last character to write the ending zero, so a short name is
    // not followed by the tail of a longer one set before.
    for (std::size_t i = 0; i <= name.size(); ++i) {
      image().write8(static_cast<uint16_t>(kName + i), i < name.size() ? name[i] : 0);
    }
  }
  std::string name() const {
    std::string text;
    for (uint16_t at = kName; rt_->cpu.image.read8(at) != 0; ++at) text += rt_->cpu.image.read8(at);
    return text;
  }
  void fill_stretch(uint16_t length, uint8_t seed) {
    // The sum is cut to a byte, and as 7 is odd the pattern repeats only after 256 bytes, so bytes
    // that land a few places off show up as a mismatch.
    for (uint16_t i = 0; i < length; ++i) image().write8(kStretch + i, uint8_t(seed + 7 * i));
  }
  // One save or restore of `length` bytes at kStretch under `file`.
  void service(uint16_t trap, const std::string& file, uint16_t length) {
    set_name(file);
    // The upper halves hold marker patterns. The trap takes the low words as name address, stretch
    // address and length, and the checks after it show that A0, A1 and D1 come back whole, that D0
    // changes at most in its low word and D7 in its low byte.
    image().set_reg(kA0, 0xAAAA0000 | kName);
    image().set_reg(kA1, 0xBBBB0000 | kStretch);
    image().set_reg(kD1, 0xCCCC0000 | length);
    image().set_reg(kD0, 0xDDDDDDDD);
    image().set_reg(kD7, 0xEEEEEE55);
    rt().cpu.ccr = 0x1B;
    call(trap);
    EXPECT_EQ(rt().cpu.ccr, 0x1B);
    EXPECT_EQ(image().reg(kA0), 0xAAAA0000u | kName);
    EXPECT_EQ(image().reg(kA1), 0xBBBB0000u | kStretch);
    EXPECT_EQ(image().reg(kD1), 0xCCCC0000u | length);
    EXPECT_EQ(image().reg(kD0) >> 16, 0xDDDDu);
    EXPECT_EQ(image().reg(kD7) >> 8, 0xEEEEEEu);
    EXPECT_TRUE(rt().services.CriticalErrorsReported);
  }
  void save(const std::string& file, uint16_t length) { service(0xA0F4, file, length); }
  void restore(const std::string& file, uint16_t length) { service(0xA0F5, file, length); }
  uint8_t d7() { return image().reg_b(kD7); }
  uint16_t d0() { return image().reg_w(kD0); }
};

TEST_F(SavedGames, TheExtensionRules) {
  struct Case {
    const char* name;
    const char* result;
  };
  // The name is cut at its first dot, even one in a folder part: "..\SAVE" loses everything, and
  // "C:\MY.DIR\SAVE" becomes "C:\MY.GAM".
  for (const Case c :
       {Case{"MYGAME", "MYGAME.GAM"}, Case{"SAVE.TXT", "SAVE.GAM"}, Case{"SAVE.GAM", "SAVE.GAM"},
        Case{"..\\SAVE", ".GAM"}, Case{"C:\\MY.DIR\\SAVE", "C:\\MY.GAM"}, Case{"", ".GAM"}}) {
    set_name(c.name);
    append_game_extension(image(), kName);
    EXPECT_EQ(name(), c.result) << c.name;
  }
  // The five bytes are written whatever follows, wrapping at the end of the image.
  image().write8(0xFFFE, 'A');
  image().write8(0xFFFF, 0);
  append_game_extension(image(), 0xFFFE);
  // The dot replaces the zero at 0xFFFF, the letters GAM go to 0x0000 to 0x0002, and the new
  // ending zero lands at 0x0003.
  EXPECT_EQ(image().read8(0xFFFF), '.');
  EXPECT_EQ(image().read8(0x0003), 0);
}

TEST_F(SavedGames, SaveThenRestoreGivesTheStretchBack) {
  fill_stretch(3000, 1);
  save("GAME1", 3000);
  EXPECT_EQ(d7(), 0);
  EXPECT_EQ(d0(), 3000);
  EXPECT_EQ(name(), "GAME1.GAM");
  const auto file = read_bytes(folder() / "GAME1.GAM");
  ASSERT_EQ(file.size(), 3000u);
  EXPECT_TRUE(std::equal(file.begin(), file.end(), image().bytes.begin() + kStretch));
  EXPECT_FALSE(std::filesystem::exists(folder() / "GAME1.NEW"));

  // Another pattern goes over the stretch first; otherwise the comparison below would pass even if
  // the restore wrote nothing.
  fill_stretch(3000, 99);
  restore("game1", 3000);  // DOS names are not case-sensitive
  EXPECT_EQ(d7(), 0);
  EXPECT_EQ(d0(), 3000);
  EXPECT_TRUE(std::equal(file.begin(), file.end(), image().bytes.begin() + kStretch));
}

TEST_F(SavedGames, ShortFilesEmptyStretchesAndMissingFiles) {
  fill_stretch(100, 5);
  save("SHORT", 100);
  fill_stretch(200, 50);
  // Offset 150 lies past the 100 bytes in the file, so the restore must leave it as the second
  // fill made it. Offset 99 comes from the file: 5 + 7 * 99 = 698, which is 186 as a byte.
  const uint8_t after = image().read8(kStretch + 150);
  restore("SHORT", 200);
  EXPECT_EQ(d7(), 0);
  EXPECT_EQ(d0(), 100);
  EXPECT_EQ(image().read8(kStretch + 99), uint8_t(5 + 7 * 99));
  EXPECT_EQ(image().read8(kStretch + 150), after);

  save("EMPTY", 0);
  EXPECT_EQ(d7(), 0);
  EXPECT_EQ(d0(), 0);
  EXPECT_EQ(std::filesystem::file_size(folder() / "EMPTY.GAM"), 0u);
  // Asking for 0 bytes of a file that holds 100 is a success with a count of 0, not an error.
  restore("SHORT", 0);
  EXPECT_EQ(d7(), 0);
  EXPECT_EQ(d0(), 0);

  restore("MISSING", 10);
  EXPECT_EQ(d7(), 0xFF);
  EXPECT_EQ(d0(), 0);
  // A failed restore sets the count to 0, but a save that cannot create its file leaves the low
  // word of D0 as service() set it, 0xDDDD.
  save("NODRIVE\\X", 10);  // no such folder: the file cannot be created
  EXPECT_EQ(d7(), 0xFF);
  EXPECT_EQ(d0(), 0xDDDD);
}

TEST_F(SavedGames, SaveReplacesAnOlderGame) {
  fill_stretch(500, 1);
  save("GAME", 500);
  fill_stretch(300, 2);
  save("GAME", 300);
  EXPECT_EQ(d7(), 0);
  const auto file = read_bytes(folder() / "GAME.GAM");
  ASSERT_EQ(file.size(), 300u);
  EXPECT_EQ(file[1], uint8_t(2 + 7));
  // The printer file has its path in this same folder, so a count of one also needs it not to have
  // been created by a test that prints nothing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 1);
}

// A save replaces the saved game's own entry and nothing else: the player's NAME.OLD and
// NAME.NEW stay, and a link in the save folder is replaced, not written through.
TEST_F(SavedGames, ASaveTouchesOnlyItsOwnFile) {
  const test::TempFolder outside;
  const auto outside_file = outside.write_text("elsewhere", "not a saved game");
  // A save that used either of these names for its own work would write through the link and
  // change the file outside.
  for (const char* name : {"KEEPER.NEW", "KEEPER.OLD"})
    std::filesystem::create_symlink(outside_file, folder() / name);
  std::ofstream(folder() / "MINE.NEW") << "the player's";
  std::ofstream(folder() / "MINE.OLD") << "own files";
  std::filesystem::create_symlink(outside_file, folder() / "KEEPER.GAM");
  fill_stretch(400, 5);
  save("KEEPER", 400);
  save("MINE", 400);
  EXPECT_EQ(d7(), 0);
  EXPECT_EQ(outside.read("elsewhere"), "not a saved game");
  EXPECT_FALSE(std::filesystem::is_symlink(folder() / "KEEPER.GAM"));
  EXPECT_EQ(read_bytes(folder() / "KEEPER.GAM").size(), 400u);
  EXPECT_EQ(read_bytes(folder() / "MINE.NEW").size(), 12u);
  EXPECT_EQ(read_bytes(folder() / "MINE.OLD").size(), 9u);
  // Three KEEPER entries and three MINE entries: NEW, OLD and GAM of both.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 6);
}

TEST_F(SavedGames, AFailingSaveKeepsThePreviousGame) {
  fill_stretch(800, 3);
  save("KEEP", 800);
  ASSERT_EQ(d7(), 0);
  const auto before = read_bytes(folder() / "KEEP.GAM");

  fill_stretch(5000, 4);
  {
    // The full disk lasts for this block alone, so the first save has its room and the checks run
    // after it is gone.
    const test::FullDisk full;
    save("KEEP", 5000);
  }
  EXPECT_EQ(d7(), 0xFF);
  EXPECT_EQ(read_bytes(folder() / "KEEP.GAM"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 1)
      << "the unfinished file is removed";
}

// The front end hears of each saved game put in place (the page keeps it in the browser's
// storage); one it cannot keep is a failed save for the game.
TEST_F(SavedGames, TheFrontEndKeepsEachSavedGameOrFailsTheSave) {
  fill_stretch(100, 6);
  save("KEPT", 100);
  EXPECT_EQ(d7(), 0);
  front_end_.keeps_files = false;
  save("LOST", 100);
  EXPECT_EQ(d7(), 0xFF);
  // The front end notes a file before it answers, so the refused LOST.GAM is listed too, under its
  // final name and in the order of the saves.
  const std::vector<std::filesystem::path> expected{folder() / "KEPT.GAM", folder() / "LOST.GAM"};
  EXPECT_EQ(front_end_.replaced, expected);
}

TEST_F(SavedGames, AStretchPastTheEndWraps) {
  // The registers are set by hand because service() fixes A1 at kStretch. The 32 bytes run from
  // 0xFFF0 to 0xFFFF and on from 0x0000 to 0x000F, so the last byte of the file comes from 0x000F.
  image().set_reg_w(kA1, 0xFFF0);
  for (uint16_t i = 0; i < 0x20; ++i) image().write8(static_cast<uint16_t>(0xFFF0 + i), uint8_t(i));
  set_name("WRAP");
  image().set_reg_w(kA0, kName);
  image().set_reg_w(kD1, 0x20);
  call(0xA0F4);
  EXPECT_EQ(d7(), 0);
  const auto file = read_bytes(folder() / "WRAP.GAM");
  ASSERT_EQ(file.size(), 0x20u);
  EXPECT_EQ(file[0x1F], 0x1F);
}

}  // namespace
}  // namespace ruvo::testing
