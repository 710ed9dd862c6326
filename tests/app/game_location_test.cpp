// From the game's location to drives and the DOS command tail.
#include "app/game_location.h"

#include <gtest/gtest.h>

#include <regex>

#include "app/moment_owner.h"
#include "floppy_images.h"
#include "machine/program_exit.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Checks how locate_game turns command-line words, a save folder and drive options into a set of
// drives, a DOS command tail and the folders a run uses. The tests fill options, call locate or
// locate_game, then read the setup's fields or send a DOS path through its drives to see which
// host file it reaches. gtest builds a new fixture for each test, so options start afresh there,
// but within one test they persist, and the loops overwrite what the pass before left.
class GameLocation : public testing::Test {
 protected:
  // Only the folders are made. Tests name picture files such as Pics1.pix or d1 that are not on
  // disk and still expect no error, while a picture file in a folder that does not exist is
  // refused.
  void SetUp() override {
    fs::create_directories(root.path() / "game");
    fs::create_directories(root.path() / "saves");
    fs::create_directories(root.path() / "other");
    options.save_dir = root.path() / "saves";
  }
  // The first place is the bundled game's, and no test creates it, so an empty word list fails
  // here. The second, the user's data folder, is left empty, so without a save folder the result
  // is the current folder.
  GameSetupResult locate(bool mouse_default = false) {
    return locate_game(options, mouse_default, {root.path() / "bundled", {}, {}});
  }
  fs::path host(const GameSetup& setup, std::string_view dos_path) {
    return setup.drives.resolve(dos_path).host;
  }
  test::TempFolder root;
  Options options;
};

TEST_F(GameLocation, GameFolderGetsItsOwnDriveAndTheSaveFolderIsCurrent) {
  options.positional = {(root.path() / "game").string()};
  const GameSetupResult r = locate();
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.setup.command_tail, " D:\\DISK1.PIX D:\\DISK2.PIX");
  EXPECT_EQ(r.setup.title, "game");
  EXPECT_EQ(host(r.setup, "D:\\RUVO0"), root.path() / "game" / "RUVO0");
  EXPECT_EQ(host(r.setup, "A:\\DISK1.PIX"), root.path() / "game" / "DISK1.PIX");
  EXPECT_EQ(host(r.setup, "SAVE1.GAM"), root.path() / "saves" / "SAVE1.GAM");
  EXPECT_EQ(r.setup.printer_file, root.path() / "saves" / "printer.txt");
}

TEST_F(GameLocation, TheNameIsTheGamesNameFileElseTheFolders) {
  options.positional = {(root.path() / "game").string()};
  // The name comes from the first line with the blanks around it removed. An empty first line
  // counts as no name, so the second case falls back to the folder's name, game.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  The Lost Ship \r\nsecond line\n", "The Lost Ship"},
      {"\n", "game"},
  };
  for (const auto& [contents, title] : cases) {
    root.write("game/name", std::vector<uint8_t>(contents.begin(), contents.end()));
    EXPECT_EQ(locate().setup.name, title) << contents;
  }
}

TEST_F(GameLocation, GameInTheSaveFolderIsOnDriveC) {
  options.positional = {(root.path() / "game").string()};
  options.save_dir = root.path() / "game";
  // The true passed here is the mouse default; with no flag and no option word it alone puts /M in
  // the tail. Since both folders are one, no D drive is needed.
  const GameSetupResult r = locate(true);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.setup.command_tail, " C:\\DISK1.PIX C:\\DISK2.PIX /M");
}

TEST_F(GameLocation, PictureFilesInTwoFoldersGetTwoDrives) {
  // This file has to exist because the lookup below asks for p2.pix and expects the spelling on
  // disk, p2.PIX.
  root.write("other/p2.PIX", {1});
  options.positional = {(root.path() / "game" / "Pics1.pix").string(),
                        (root.path() / "other" / "p2.PIX").string()};
  const GameSetupResult r = locate();
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.setup.command_tail, " D:\\Pics1.pix E:\\p2.PIX");
  EXPECT_EQ(host(r.setup, "E:\\p2.pix"), root.path() / "other" / "p2.PIX");
  EXPECT_EQ(host(r.setup, "A:\\X"), root.path() / "game" / "X");
}

TEST_F(GameLocation, TheMouseIsDecidedByFlagThenOptionWordThenDefault) {
  struct Case {
    std::optional<bool> flag;
    std::string word;  // empty: none
    bool mouse_default, mouse;
  };
  // The fourth case shows that the bare word M, without its slash, turns the mouse off even when
  // the default is on; /m in the third counts as /M. In the fifth the flag false beats the word
  // /M.
  for (const Case& c :
       {Case{{}, "", false, false}, Case{{}, "", true, true}, Case{{}, "/m", false, true},
        Case{{}, "M", true, false}, Case{false, "/M", true, false}, Case{true, "", false, true}}) {
    options.mouse = c.flag;
    options.positional = {(root.path() / "game" / "d1").string(),
                          (root.path() / "game" / "d2").string()};
    if (!c.word.empty()) options.positional.push_back(c.word);
    const GameSetupResult r = locate(c.mouse_default);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.setup.command_tail.ends_with(" /M"), c.mouse) << c.word << c.mouse_default;
  }
}

TEST_F(GameLocation, DriveOptionsMountMoreOrOverride) {
  options.positional = {(root.path() / "game").string()};
  options.drives = {
      {'A', root.path() / "other", {}}, {'B', std::nullopt, {}}, {'D', root.path(), {}}};
  options.no_printer = true;
  const GameSetupResult r = locate();
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(host(r.setup, "A:\\DISK1.PIX"), root.path() / "other" / "DISK1.PIX");
  EXPECT_EQ(r.setup.drives.mount_of('B').kind, Mount::Kind::kEmpty);
  // The game's folder skips the letter that --drive takes.
  EXPECT_EQ(r.setup.command_tail, " E:\\DISK1.PIX E:\\DISK2.PIX");
  // OTHER finds the folder named other, so a folder inside a path matches without regard to case;
  // X is not on disk and keeps its spelling.
  EXPECT_EQ(host(r.setup, "D:\\OTHER\\X"), root.path() / "other" / "X");
  EXPECT_TRUE(r.setup.printer_file.empty());
}

// Disk images as the game: drive A holds them as a stack, the first in the drive, and both
// picture files are looked for there; --drive stacks mount more.
TEST_F(GameLocation, DiskImagesAreDriveAStack) {
  ASSERT_TRUE(test::make_floppy(root.path() / "game" / "one.img", 360, {}));
  ASSERT_TRUE(test::make_floppy(root.path() / "game" / "two.IMA", 360, {}));
  const std::string one = (root.path() / "game" / "one.img").string();
  const std::string two = (root.path() / "game" / "two.IMA").string();
  options.positional = {one, two, "/M"};
  options.drives = {{'B', std::nullopt, {two, one}}};
  const GameSetupResult r = locate();
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.setup.command_tail, " A:\\DISK1.PIX A:\\DISK2.PIX /M");
  EXPECT_EQ(r.setup.title, "one");
  const Mount& a = r.setup.drives.mount_of('A');
  ASSERT_EQ(a.kind, Mount::Kind::kImages);
  ASSERT_EQ(a.disks.size(), 2u);
  EXPECT_EQ(a.disks[0].file, root.path() / "game" / "one.img");
  EXPECT_EQ(a.inserted, 0u);
  EXPECT_EQ(r.setup.drives.mount_of('B').disks.size(), 2u);
  EXPECT_EQ(host(r.setup, "SAVE1.GAM"), root.path() / "saves" / "SAVE1.GAM");

  root.write_text("game/not.img", "no floppy");
  // The three lists are an image file whose contents are no floppy, a plain word between two
  // images, and an image that does not exist.
  for (const auto& words : {std::vector<std::string>{(root.path() / "game/not.img").string()},
                            std::vector<std::string>{one, "between", two},
                            std::vector<std::string>{(root.path() / "game/none.img").string()}}) {
    options.positional = words;
    options.drives.clear();
    const GameSetupResult bad = locate();
    EXPECT_EQ(bad.status, kExitUsage) << words[0];
    EXPECT_NE(bad.error, "");
  }
}

// Without --save-dir an installed ruvo saves in a folder of the game's name (made when
// missing) under the user's data folder; the build tree's ruvo in the current folder.
TEST_F(GameLocation, SaveFolderDefaultsToTheInstallationsChoice) {
  options.positional = {(root.path() / "game").string()};
  options.save_dir.reset();
  GameSetupResult r = locate_game(options, false, {{}, root.path() / "data" / "ruvo", {}});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.setup.save_dir, root.path() / "data" / "ruvo" / "game");
  EXPECT_TRUE(fs::is_directory(r.setup.save_dir));
  EXPECT_EQ(r.setup.printer_file, root.path() / "data" / "ruvo" / "game" / "printer.txt");
  EXPECT_EQ(locate().setup.save_dir, ".");
  options.save_dir = root.path() / "saves";
  r = locate_game(options, false, {{}, root.path() / "data" / "ruvo", {}});
  EXPECT_EQ(r.setup.save_dir, root.path() / "saves");
}

// Two games given as disk1.img never share a save folder: its name has a hash of the data
// files on the images. A folder of the name alone that holds a resume moment is still used,
// until a folder of the new name is there.
TEST_F(GameLocation, EachGameOnImagesHasASaveFolderOfItsOwn) {
  options.save_dir.reset();
  const fs::path data = root.path() / "data" / "ruvo";
  auto save_dir_of = [&](const std::string& game, const std::string& program) {
    const fs::path folder = root.path() / game;
    root.write_text(game + "/files/RUVO1", program);
    root.write_text(game + "/files/RUVO2", "messages");
    const fs::path image = folder / "disk1.img";
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and would
    // not compile in a lambda that returns a path.
    EXPECT_TRUE(test::make_floppy(image, 360, {folder / "files/RUVO1", folder / "files/RUVO2"}));
    options.positional = {image.string()};
    const GameSetupResult r = locate_game(options, false, {{}, data, {}});
    EXPECT_EQ(r.error, "");
    return r.setup.save_dir;
  };
  const fs::path first = save_dir_of("first", "one game");
  EXPECT_TRUE(std::regex_match(first.filename().string(), std::regex("disk1-[0-9a-f]{6}")))
      << first;
  EXPECT_EQ(first.parent_path(), data);
  const fs::path second = save_dir_of("second", "another game");
  EXPECT_NE(second, first);
  // The image sits in another folder this time, so the hash must depend on the contents and not on
  // the place.
  EXPECT_EQ(save_dir_of("again", "one game"), first) << "the same files, the same folder";

  // The calls above left folders of the hashed name, and one of those would win over disk1, so the
  // data folder is emptied first.
  fs::remove_all(data);
  root.write_text("data/ruvo/disk1/ruvo-resume.snapshot", "a moment");
  EXPECT_EQ(save_dir_of("first", "one game"), data / "disk1");
  // From here both folders exist; the snapshot is still in disk1, yet the hashed folder is chosen.
  fs::create_directories(first);
  EXPECT_EQ(save_dir_of("first", "one game"), first);
}

// The folder of the old name is this game's only while the moment in it is: another game's
// moment, or a file that is no snapshot, leaves it to that game, and this one gets its own.
TEST_F(GameLocation, TheOldFolderIsUsedOnlyForThisGamesMoment) {
  options.save_dir.reset();
  const fs::path data = root.path() / "data" / "ruvo";
  std::vector<fs::path> files;
  for (const char* name : {"DISK1.PIX", "DISK2.PIX", "RUVO0", "RUVO1", "RUVO2", "RUVO3", "RUVO4"})
    files.push_back(fs::path(GAME_DIR) / name);
  ASSERT_TRUE(test::make_floppy(root.path() / "disk1.img", 360, files));
  options.positional = {(root.path() / "disk1.img").string()};
  const std::string moment = test::read_file(GAME_MOMENT);
  std::string another_games = moment;
  // Flipping the lowest bit changes this byte whatever its value, so the copy differs from moment
  // in exactly one byte.
  another_games[12] = static_cast<char>(another_games[12] ^ 1);  // the recorded identity
  const struct {
    std::string file;
    bool old_folder;
  } cases[] = {{moment, true}, {another_games, false}, {"a moment", false}};
  for (const auto& c : cases) {
    // Each pass must start without the folder the pass before may have made, since a hashed folder
    // would be preferred and hide the effect of the snapshot.
    fs::remove_all(data);
    root.write_text("data/ruvo/disk1/ruvo-resume.snapshot", c.file);
    const GameSetupResult r = locate_game(options, false, {{}, data, {}}, is_moment_of_game);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.setup.save_dir.filename() == "disk1", c.old_folder) << r.setup.save_dir;
    EXPECT_TRUE(fs::is_directory(r.setup.save_dir));
    EXPECT_EQ(host(r.setup, "SAVE1.GAM"), r.setup.save_dir / "SAVE1.GAM");
    EXPECT_EQ(r.setup.printer_file, r.setup.save_dir / "printer.txt");
  }
}

TEST_F(GameLocation, ProblemsAreReportedWithTheirStatus) {
  struct Case {
    std::vector<std::string> positional;
    int status;
  };
  const std::string game = (root.path() / "game").string();
  // Apart from the first, the faults are a missing game folder, a picture name with a blank, a
  // comma or a colon, a name of 42 letters, and a picture file in a folder that does not exist.
  // The files a and b are missing too, but that alone is no error.
  const std::vector<Case> cases = {
      {{}, kExitFatal},  // the bundled game is not built
      {{game + "/missing"}, kExitUsage},
      {{game + "/with blank.pix", game + "/b"}, kExitUsage},
      {{game + "/a,b", game + "/b"}, kExitUsage},
      {{game + "/we:x.pix", game + "/b"}, kExitUsage},
      {{game + "/" + std::string(42, 'n'), game + "/b"}, kExitUsage},
      {{game + "/nofolder/a", game + "/b"}, kExitUsage},
  };
  for (const Case& c : cases) {
    options.positional = c.positional;
    const GameSetupResult r = locate();
    EXPECT_NE(r.error, "");
    EXPECT_EQ(r.status, c.status) << r.error;
  }
  options.positional = {};
  EXPECT_NE(locate().error.find("demo_game"), std::string::npos);
  options.positional = {game};
  options.save_dir = root.path() / "nowhere";
  // A save folder given by name has to exist already, whereas the default one is made when
  // missing.
  EXPECT_EQ(locate().status, kExitUsage);
}

}  // namespace
}  // namespace ruvo
