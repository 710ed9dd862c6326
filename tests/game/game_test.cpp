// The bundled game played from its title to its end by the real ruvo, headless, and its
// sources' errors as the build reports them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs a command line, with its standard error joined to its output.
Outcome run(const std::string& command) {
  Outcome result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string quoted(const fs::path& path) {
  std::string text(1, '\'');  // built piece by piece: g++ 12 at -O3 misreads "'" + string
  text += path.string();
  text += '\'';
  return text;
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

  void expect_same(const char* expected, const char* actual) {
    EXPECT_EQ(read_file(fs::path(TEST_DATA) / "expected" / expected), read_file(folder_ / actual))
        << actual << " differs from tests/game/expected/" << expected;
  }

  fs::path folder_;
};

TEST_F(GameRun, WalkthroughPlaysFromTheTitleToTheEnd) {
  const Outcome result = play({"walk-start.txt", "walk-rest.txt"});
  ASSERT_EQ(result.status, 0) << result.output;
  expect_same("walk.transcript", "transcript.txt");
  expect_same("end.txt", "end.txt");
  for (const char* shot : {"garden.png", "half.png", "end.png"}) expect_same(shot, shot);
  // Played again after the end: restart_game, and the count of games won kept outside the
  // restored part of the image.
  EXPECT_NE(read_file(folder_ / "again.txt").find("Games won so far: 1."), std::string::npos);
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

// The menus under the beach's picture (266 lines: the bar's top line is 280) with the mouse:
// a click on a title opens its menu, a click on a word chooses it.
TEST_F(GameRun, MenusAreDrivenWithTheMouse) {
  const Outcome result = play({"menus-mouse.txt"}, " --mouse");
  ASSERT_EQ(result.status, 0) << result.output;
  expect_menus_did_their_work();
}

// The same with the keyboard pointer: F9 clicks where the pointer stands (it starts on the
// bar over Goodies), F8 moves it down the panel, F5 left to Text and F7 up to the bar.
TEST_F(GameRun, MenusAreDrivenWithTheKeyPointer) {
  const Outcome result = play({"menus-keys.txt"});
  ASSERT_EQ(result.status, 0) << result.output;
  expect_menus_did_their_work();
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
