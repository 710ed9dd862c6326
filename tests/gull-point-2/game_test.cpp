// Gull Point Light's second edition played from its title to its end by the real ruvo, headless,
// and its sources' errors as the build reports them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "floppy_images.h"
#include "png_image.h"
#include "read_file.h"
#include "shell_command.h"

namespace {

namespace fs = std::filesystem;

using ruvo::test::read_file;

// The text with every run of blanks and line ends made one blank: a sentence is found
// wherever the screen's lines break it.
std::string flowing(const std::string& text) {
  std::string result;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\r' || c == '\n';
    if (!blank) {
      result += c;
    } else if (!result.empty() && result.back() != ' ') {
      result += ' ';
    }
  }
  return result;
}

using Outcome = ruvo::test::CommandOutcome;

Outcome run(const std::string& command) {
  return ruvo::test::run_command(command);
}

std::string quoted(const fs::path& path) {
  return ruvo::test::shell_quoted(path);
}

// A folder for one run, kept after a failure so that a person can look at its files.
class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("ruvo-game-" + std::string(info->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (HasFailure()) {
      std::printf("the run's files are kept in %s\n", folder_.c_str());
    } else {
      fs::remove_all(folder_);
    }
  }

  // Plays the scripts (concatenated) headless in the run's folder; the script's {shot} and
  // {text} files land there too.
  Outcome play(std::initializer_list<const char*> scripts, const std::string& options = "") {
    std::string script;
    for (const char* name : scripts) script += read_file(fs::path(TEST_DATA) / name);
    std::ofstream(folder_ / "script.txt", std::ios::binary) << script;
    // A run that waits for ever (status 124) fails the test instead of hanging the suite.
    return run("cd " + quoted(folder_) + " && timeout 120 " + RUVO_BINARY + options +
               " --script script.txt" + " --printer transcript.txt --save-dir . " + GAME_DIR);
  }

  // The screen texts of a menus script (menus-mouse.txt, menus-keys.txt): Goodies open, then
  // Credits chosen; Text open, then Brief chosen; Text open again and closed by a letter,
  // which starts the next line ("look").
  void expect_menus_did_their_work() {
    const struct {
      const char* file;
      const char* text;
    } screens[] = {
        {"goodies.txt", "Credits"}, {"credits.txt", "Thank you for playing."},
        {"text.txt", "Verbose"},    {"brief.txt", "Descriptions: brief."},
        {"letter.txt", "\n> l\n"},
    };
    for (const auto& screen : screens)
      EXPECT_NE(read_file(folder_ / screen.file).find(screen.text), std::string::npos)
          << screen.file << " lacks " << screen.text << ":\n"
          << read_file(folder_ / screen.file);
  }

  // A difference is shown as a unified diff of the expected file and the run's. Screenshots
  // are compared by their pixels, whatever their encoding.
  void expect_same(const char* expected, const char* actual) {
    const fs::path expected_path = fs::path(TEST_DATA) / "expected" / expected;
    if (expected_path.extension() == ".png") return expect_same_pixels(expected_path, actual);
    if (read_file(expected_path) == read_file(folder_ / actual)) return;
    ADD_FAILURE()
        << actual << " differs from tests/gull-point-2/expected/" << expected << ":\n"
        << run("diff -u " + quoted(expected_path) + " " + quoted(folder_ / actual)).output;
  }

  void expect_same_pixels(const fs::path& expected_path, const char* actual) {
    std::string error;
    const auto expected = ruvo::tools::read_png(expected_path, error);
    ASSERT_TRUE(expected) << expected_path << ": " << error;
    const auto shot = ruvo::tools::read_png(folder_ / actual, error);
    ASSERT_TRUE(shot) << actual << ": " << error;
    ASSERT_EQ(shot->width, expected->width) << actual;
    ASSERT_EQ(shot->height, expected->height) << actual;
    const auto [at, _] =
        std::mismatch(shot->pixels.begin(), shot->pixels.end(), expected->pixels.begin());
    const auto i = at - shot->pixels.begin();
    EXPECT_EQ(at, shot->pixels.end())
        << actual << " differs from " << expected_path << " first at x " << i % shot->width
        << ", y " << i / shot->width;
  }

  // The rows of text that a screenshot shows under the menu bar: the bar's title boxes are
  // the only white runs as long as "Files" in the text area, so the lowest such run is the
  // bar's bottom line. That line may cover the blank top line of the text row under it.
  int rows_under_the_bar(const char* shot) {
    std::string error;
    const auto image = ruvo::tools::read_png(folder_ / shot, error);
    if (!image) {
      ADD_FAILURE() << shot << ": " << error;
      return 0;
    }
    const ruvo::tools::Rgb white{255, 255, 255};
    for (int y = image->height - 1; y >= 0; --y) {
      bool run = true;
      for (int x = 48; x <= 118 && run; ++x) run = image->pixels[y * image->width + x] == white;
      if (run) return (image->height - y) / kRowHeight;
    }
    ADD_FAILURE() << shot << " shows no menu bar";
    return 0;
  }

  static constexpr int kRowHeight = 14;

  // gull.img (1.44 MB) with all the game's files; disk1.img (720 KB) with DISK1.PIX and the
  // data files, disk2.img (360 KB) with DISK2.PIX alone.
  bool make_floppies() {
    const fs::path game(GAME_DIR);
    std::vector<fs::path> first_disk = {game / "DISK1.PIX"};
    for (const char* file : {"RUVO0", "RUVO1", "RUVO2", "RUVO3", "RUVO4"})
      first_disk.push_back(game / file);
    std::vector<fs::path> one_disk = first_disk;
    one_disk.push_back(game / "DISK2.PIX");
    return ruvo::test::make_floppy(folder_ / "gull.img", 1440, one_disk) &&
           ruvo::test::make_floppy(folder_ / "disk1.img", 720, first_disk) &&
           ruvo::test::make_floppy(folder_ / "disk2.img", 360, {game / "DISK2.PIX"});
  }

  fs::path folder_;
};

TEST_F(GameRun, WalkthroughPlaysFromTheTitleToTheEnd) {
  const Outcome result = play({"walk-start.txt", "walk-rest.txt"});
  ASSERT_EQ(result.status, 0) << result.output;
  expect_same("walk.transcript", "transcript.txt");
  expect_same("end.txt", "end.txt");
  for (const char* shot : {"garden.png", "half.png", "end.png"}) expect_same(shot, shot);
  EXPECT_GE(rows_under_the_bar("end.png"), 9) << "beside the last picture";
  // Played again after the end: restart_game, and the count of games won kept outside the
  // restored part of the image.
  EXPECT_NE(read_file(folder_ / "again.txt").find("Games won so far: 1."), std::string::npos);
}

// The game read from floppy images that mtools made of its files: all on one disk, or the
// pictures on two disks with the data files on the first, the disk changed at each prompt.
// The walkthrough gives the same transcript and screens as from the game's folder.
TEST_F(GameRun, WalkthroughFromFloppyImagesPlaysAsFromTheFolder) {
  ASSERT_TRUE(make_floppies());

  // With two disks the prompt comes on the first move onto the other disk's pictures (the
  // doorway; the hut; the doorway again; the beach after playing again): the script's line
  // after that command begins with {swap}.
  const std::string walk = read_file(fs::path(TEST_DATA) / "walk-start.txt") +
                           read_file(fs::path(TEST_DATA) / "walk-rest.txt");
  std::string swapped;
  int line = 1;
  for (const char c : walk) {
    if (swapped.empty() || swapped.back() == '\n') {
      if (line == 6 || line == 9 || line == 16 || line == 35) swapped += "{swap}";
      ++line;
    }
    swapped += c;
  }
  std::ofstream(folder_ / "one.txt", std::ios::binary) << walk;
  std::ofstream(folder_ / "two.txt", std::ios::binary) << swapped;
  for (const auto& [script, images] :
       {std::pair{"one.txt", "gull.img"}, std::pair{"two.txt", "disk1.img disk2.img"}}) {
    const Outcome result =
        run("cd " + quoted(folder_) + " && timeout 120 " + RUVO_BINARY + " --script " + script +
            " --printer transcript.txt --save-dir . " + images);
    ASSERT_EQ(result.status, 0) << images << ": " << result.output;
    expect_same("walk.transcript", "transcript.txt");
    expect_same("end.txt", "end.txt");
    for (const char* shot : {"garden.png", "half.png", "end.png"}) expect_same(shot, shot);
    fs::remove(folder_ / "transcript.txt");
    fs::remove(folder_ / "mid.GAM");  // saved in the save folder, never on an image
  }
}

// One image of each floppy size with all the game's files, its boot sector zeroed (no jump,
// no BPB, as DOS 1 formatted disks): ruvo reads it by the FAT's media byte and the image's
// size, and the game plays as from its folder.
TEST_F(GameRun, ImagesWithoutABpbPlayForEveryFloppySize) {
  const fs::path game(GAME_DIR);
  std::vector<fs::path> files;
  for (const char* file : {"DISK1.PIX", "DISK2.PIX", "RUVO0", "RUVO1", "RUVO2", "RUVO3", "RUVO4"})
    files.push_back(game / file);
  const Outcome folder = play({"walk-start.txt"});
  ASSERT_EQ(folder.status, 3) << folder.output;
  fs::rename(folder_ / "transcript.txt", folder_ / "from-folder.txt");
  fs::remove(folder_ / "mid.GAM");  // each run saves it anew
  for (const int kilobytes : {160, 180, 320, 360, 720, 1200, 1440}) {
    SCOPED_TRACE(std::to_string(kilobytes) + " KB");
    const fs::path image = folder_ / ("disk" + std::to_string(kilobytes) + ".img");
    ASSERT_TRUE(ruvo::test::make_floppy(image, kilobytes, files));
    {
      std::fstream disk(image, std::ios::binary | std::ios::in | std::ios::out);
      disk.write(std::string(62, '\0').data(), 62);
    }
    const Outcome result =
        run("cd " + quoted(folder_) + " && timeout 120 " + RUVO_BINARY +
            " --script script.txt --printer transcript.txt --save-dir . " + quoted(image));
    ASSERT_EQ(result.status, 3) << result.output;
    EXPECT_TRUE(read_file(folder_ / "transcript.txt") == read_file(folder_ / "from-folder.txt"))
        << run("diff -u " + quoted(folder_ / "from-folder.txt") + " " +
               quoted(folder_ / "transcript.txt"))
               .output;
    fs::remove(folder_ / "transcript.txt");
    fs::remove(folder_ / "mid.GAM");
  }
}

// A disk whose cluster chain loops is a bad floppy: the game shows its disc message and waits
// for a key, again after every key, until the script runs out.
TEST_F(GameRun, AnUnreadableDiskShowsTheDiscError) {
  ASSERT_TRUE(make_floppies());
  {
    // DISK2.PIX begins at cluster 2; its FAT entry (in both FATs of a 360 KB disk, at 512 and
    // 1536) is made to point at cluster 2 itself.
    std::fstream disk(folder_ / "disk2.img", std::ios::binary | std::ios::in | std::ios::out);
    for (const int fat : {512, 1536}) {
      char entry[2];
      disk.seekg(fat + 3);
      disk.read(entry, 2);
      entry[0] = 0x02;
      entry[1] = static_cast<char>(entry[1] & 0xF0);
      disk.seekp(fat + 3);
      disk.write(entry, 2);
    }
  }
  // Up to the first move onto a picture of disk 2 (the doorway), then disk 2 goes in.
  const std::string walk = read_file(fs::path(TEST_DATA) / "walk-start.txt");
  size_t end = 0;
  for (int line = 0; line < 5; ++line) end = walk.find('\n', end) + 1;
  std::ofstream(folder_ / "bad.txt", std::ios::binary) << walk.substr(0, end) << "{swap}";
  const Outcome result =
      run("cd " + quoted(folder_) + " && timeout 120 " + RUVO_BINARY +
          " --script bad.txt --no-printer --save-dir . --screen-text end.txt disk1.img disk2.img");
  EXPECT_EQ(result.status, 3) << result.output;
  EXPECT_NE(read_file(folder_ / "end.txt").find("Disc error - reset floppy disc and press a key"),
            std::string::npos)
      << read_file(folder_ / "end.txt");
}

// What a player met in the first minutes of the first edition, played through once: the
// first screen, the dark cave, containers, scenery, the parser's questions and their
// answers, AGAIN, particles, markup in the player's own words, and the names of saved games.
TEST_F(GameRun, FirstMinutesOfPlayGoAsAPlayerExpects) {
  const Outcome result = play({"faults.txt"});
  ASSERT_EQ(result.status, 0) << result.output;
  expect_same("faults.transcript", "transcript.txt");
  expect_same("cave-dark.png", "cave-dark.png");  // no key, no can: only the cave's mouth
  // The first room's description, whole, on the first screen.
  const std::string first = read_file(folder_ / "beach.txt");
  for (const char* text : {"You stand on a crescent of pale sand", "A path climbs to the north",
                           "A pink shell lies half buried in the sand.", "\n>"})
    EXPECT_NE(first.find(text), std::string::npos) << text << " is not on the first screen";
  // Eight lines and the prompt beside every picture.
  for (const char* shot :
       {"beach.png", "jetty.png", "path.png", "hut.png", "cave-dark.png", "cave.png", "doorway.png",
        "garden.png", "hall.png", "lamproom.png", "title.png"})
    EXPECT_GE(rows_under_the_bar(shot), 9) << "beside the picture of " << shot;
  // Only the good name was saved, once replaced; no other file was written.
  std::vector<std::string> saved;
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path().extension() == ".GAM") saved.push_back(entry.path().filename().string());
  EXPECT_EQ(saved, std::vector<std::string>{"mid.GAM"});
  EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape.GAM"));
}

// Each room is visited and every thing its description names is examined (scenery.txt, from
// the game saved in the hall with the lantern alight): none is unknown or out of sight.
TEST_F(GameRun, EveryThingTheDescriptionsNameCanBeExamined) {
  ASSERT_EQ(play({"walk-start.txt"}).status, 3);
  fs::remove(folder_ / "transcript.txt");  // the printer appends
  const Outcome result = play({"restore-start.txt", "scenery.txt"});
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string transcript = read_file(folder_ / "transcript.txt");
  for (const char* refusal :
       {"I don't know the word", "You can't see any", "I don't understand", "Which do you mean"})
    EXPECT_EQ(transcript.find(refusal), std::string::npos) << refusal << " in:\n" << transcript;
}

// Without the light the Marguerite comes closer, announced along the way, and is lost on the
// reef at the move the clock gives.
TEST_F(GameRun, TheShipIsLostWhenTheLampIsNotLitInTime) {
  std::string script = "{Enter}printer\n";
  for (int move = 0; move < 150; ++move) script += "z\n";
  std::ofstream(folder_ / "waits.txt") << script << "no\n";
  const Outcome result =
      run("cd " + quoted(folder_) + " && timeout 120 " + RUVO_BINARY +
          " --script waits.txt --printer transcript.txt --save-dir . " + GAME_DIR);
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string transcript = flowing(read_file(folder_ / "transcript.txt"));
  size_t at = 0;
  for (const char* text :
       {"on the reef in 120 moves.", "on the reef in 90 moves.", "on the reef in 60 moves.",
        "on the reef in 30 moves.", "on the reef in 10 moves.", "*** The Marguerite is lost ***",
        "You scored 0 out of a possible 50, in 150 moves.", "Goodbye"}) {
    const size_t found = transcript.find(text, at);
    ASSERT_NE(found, std::string::npos) << text << " does not follow in:\n" << transcript;
    at = found;
  }
}

// A printer that fails while the game prints: PRINTER says so, not that it was switched off.
// A full device and a FIFO nobody reads: the game says the printer failed, printing stops and
// play goes on to the end (opening the FIFO does not wait for a reader).
TEST_F(GameRun, APrinterThatFailedIsReportedAsFailed) {
  std::ofstream(folder_ / "printer.txt") << "{Enter}printer\n{Enter}look\nprinter\n"
                                            "{text screen.txt}quit\nyes\n";
  const fs::path fifo = folder_ / "printer.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  for (const fs::path& printer : {fs::path("/dev/full"), fifo}) {
    const Outcome result =
        run("cd " + quoted(folder_) + " && timeout 120 " + RUVO_BINARY +
            " --script printer.txt --printer " + quoted(printer) + " --save-dir . " + GAME_DIR);
    ASSERT_EQ(result.status, 0) << printer << ": " << result.output;
    const std::string screen = read_file(folder_ / "screen.txt");
    EXPECT_NE(screen.find("The printer failed"), std::string::npos) << printer << screen;
    EXPECT_EQ(screen.find("The printer is off"), std::string::npos) << printer << screen;
  }
}

// The menus' other words, typed, with no printer attached.
TEST_F(GameRun, MenuWordsDoWhatTheySay) {
  std::ofstream(folder_ / "script.txt") << read_file(fs::path(TEST_DATA) / "extras.txt");
  const Outcome result = run("cd " + quoted(folder_) + " && " + RUVO_BINARY +
                             " --no-printer --script script.txt --save-dir . " + GAME_DIR);
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string screen =
      read_file(folder_ / "extras1.txt") + read_file(folder_ / "extras2.txt");
  for (const char* text :
       {"The pictures will open faster.", "The pictures will open more slowly.",
        "Gull Point Light, an illustrated adventure for ruvo.", "Thank you for playing.",
        "There is no saved game of that name", "The printer is not ready",
        "Do you really want to quit? (Yes or no) no", "Then carry on."})
    EXPECT_NE(screen.find(text), std::string::npos) << text << " is not on the screen";
}

// The menus under the beach's picture (196 lines: the bar's top line is 210) with the mouse:
// a click on a title opens its menu, a click on a word chooses it.
// --screen-text reads the text under the pointer from what the pointer covers: the first
// room's rows read whole with the pointer where the game puts it (over the end of a row) and
// with the mouse moved onto a row's first letters.
TEST_F(GameRun, TheScreenTextReadsUnderThePointer) {
  const std::string room =
      "You stand on a crescent of pale sand below Gull Point, where long waves slide hissing up "
      "the shore. High on the cliff the lighthouse stands dark against the clouds. A path "
      "climbs to the north; to the east a wooden jetty runs out into the sea. A pink shell lies "
      "half buried in the sand.";
  for (const char* mouse : {"", "{mouse 8 312}"}) {
    std::ofstream(folder_ / "script.txt") << "{Enter}{wait 100}" << mouse << "{wait 10}";
    const Outcome result = run("cd " + quoted(folder_) + " && timeout 120 " + RUVO_BINARY +
                               " --mouse --no-printer --script script.txt --screen-text end.txt " +
                               "--save-dir . " + GAME_DIR);
    EXPECT_EQ(result.status, 3) << result.output;  // the script ran out at the prompt
    const std::string text = read_file(folder_ / "end.txt");
    EXPECT_NE(flowing(text).find(room), std::string::npos) << mouse << "\n" << text;
  }
}

TEST_F(GameRun, MenusAreDrivenWithTheMouse) {
  const Outcome result = play({"menus-mouse.txt"}, " --mouse");
  ASSERT_EQ(result.status, 0) << result.output;
  expect_menus_did_their_work();
}

// The same with the keyboard pointer: F9 clicks where the pointer stands (it starts below the
// bar under Goodies and F7 lifts it to the bar), F8 moves it down the panel, F5 left to Text.
TEST_F(GameRun, MenusAreDrivenWithTheKeyPointer) {
  const Outcome result = play({"menus-keys.txt"});
  ASSERT_EQ(result.status, 0) << result.output;
  expect_menus_did_their_work();
}

// A script with every kind of item (named keys, type-ahead, literal braces, a tab, mounts, a
// disk change, undo and redo, mouse moves, buttons and clicks, screen texts and a screenshot)
// leaves the screens, transcript and picture recorded in expected/every-command.
TEST_F(GameRun, EveryKindOfScriptItemGivesTheScreensRecorded) {
  const Outcome result = play({"every-command.txt"}, " --mouse --screen-text end.txt");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.output, "");
  for (const char* file : {"transcript.txt", "goodies.txt", "typed-ahead.txt", "swapped.txt",
                           "undone.txt", "redone.txt", "undone-twice.txt", "end.txt", "last.png"})
    expect_same(("every-command/" + std::string(file)).c_str(), file);
}

TEST_F(GameRun, SavedGameRestoresInANewRunAndGoesOnToTheSameEnd) {
  const Outcome first = play({"walk-start.txt"});
  ASSERT_EQ(first.status, 3) << first.output;  // the script ends after the save
  ASSERT_TRUE(fs::exists(folder_ / "mid.GAM"));
  const Outcome second = play({"restore-start.txt", "walk-rest.txt"});
  ASSERT_EQ(second.status, 0) << second.output;
  expect_same("end.txt", "end.txt");
}

// Three hundred lines of words in random order, over-long words and punctuation: the game
// answers each and asks for the next line (the run ends when the script does).
TEST_F(GameRun, RandomCommandsAreAnsweredWithoutAFault) {
  const Outcome result = play({"random-commands.txt"});
  EXPECT_EQ(result.status, 3) << result.output;
}

// The kit's compact forms, run by the real processor inside the demo's data files: the program
// leaves one result per form at 0x0044 and quits.
TEST_F(GameRun, KitCompactFormsRunAsTheyShould) {
  for (const char* file : {"DISK1.PIX", "DISK2.PIX", "RUVO0", "RUVO2", "RUVO3", "RUVO4"})
    fs::copy_file(fs::path(GAME_DIR) / file, folder_ / file);
  fs::copy_file(KIT_PROGRAM, folder_ / "RUVO1");
  const Outcome result =
      run(std::string(RUVO_BINARY) + " --keys x --dump-image " + quoted(folder_ / "image") +
          " --save-dir " + quoted(folder_) + " " + quoted(folder_));
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string image = read_file(folder_ / "image");
  ASSERT_EQ(image.size(), 65536u);
  const unsigned char expected[] = {0xFF, 0xFF, 0xFF, 5, 2, 7, 1, 1, 0x12, 0x34};
  for (size_t i = 0; i < sizeof expected; ++i)
    EXPECT_EQ(static_cast<unsigned char>(image[0x44 + i]), expected[i]) << "result " << i;
}

TEST(GameProgram, CheckerPassesTheGameAndRefusesA68000Test) {
  const Outcome game = run(std::string(RUVO_CHECK) + " " + GAME_DIR + "/RUVO1");
  EXPECT_EQ(game.status, 0) << game.output;
  const Outcome refused = run(std::string(RUVO_CHECK) + " " + REFUSED_PROGRAM);
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.output.find("0x0042"), std::string::npos) << refused.output;
}

// Each kind of bad source stops the build with the tool's message naming the file and line.
TEST(GameSources, BadSourcesAreReportedWithFileAndLine) {
  const fs::path broken = fs::path(TEST_DATA) / "broken";
  const fs::path out = fs::temp_directory_path() / ("ruvo-game-broken-" + std::to_string(getpid()));
  fs::create_directories(out);
  struct Case {
    std::string command, message;
  } cases[] = {
      {std::string(RUVO_DICT) + " " + quoted(broken / "unknown-word.txt") + " -o " +
           quoted(out / "RUVO0"),
       "unknown-word.txt:6: unknown word VERBS.grab"},
      {std::string(RUVO_MSG) + " " + quoted(broken / "twice.txt") + " --table " +
           quoted(out / "RUVO2") + " --stream " + quoted(out / "RUVO3"),
       "twice.txt:7: message 1 is already defined at line 1"},
      {std::string(RUVO_PIC) + " " + quoted(broken / "too-wide.png") + " -o " +
           quoted(out / "too-wide.rec"),
       "too-wide.png: the image is 700x8"},
  };
  for (const Case& c : cases) {
    const Outcome result = run(c.command);
    EXPECT_EQ(result.status, 1) << c.command;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
  fs::remove_all(out);
}

}  // namespace
