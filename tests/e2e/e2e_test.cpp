// The ruvo binary run headless on assembled programs: exit statuses, messages, --dump-image.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_folder.h"

extern char** environ;

namespace ruvo {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out, err;
};

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t read32(const std::string& image, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(image[at + i]);
  return value;
}

// A game folder: the assembled program as RUVO1, empty RUVO0, RUVO2 and RUVO3, and an RUVO4
// that lists no picture (so no title picture is shown).
class EndToEnd : public testing::Test {
 protected:
  void make_game(const std::string& program) {
    fs::create_directories(game());
    fs::copy_file(fs::path(PROGRAMS_DIR) / program / "RUVO1", game() / "RUVO1");
    for (const char* name : {"RUVO0", "RUVO2", "RUVO3"}) write(name, {});
    write("RUVO4", std::vector<uint8_t>(256, 0xFF));
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(game() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // The game's folder; a test may use several.
  fs::path game() const { return folder.path() / game_name; }
  std::string game_name = "game";

  RunResult run(std::vector<std::string> arguments) {
    const fs::path out = folder.path() / "stdout.txt", err = folder.path() / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    arguments.insert(arguments.begin(), RUVO_BINARY);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult result;
    if (posix_spawn(&pid, RUVO_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
      int wait_status = 0;
      waitpid(pid, &wait_status, 0);
      if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = read_file(out);
    result.err = read_file(err);
    return result;
  }

  test::TempFolder folder;
};

TEST_F(EndToEnd, QuitDumpsTheImageAsItStoodBeforeItWasCleared) {
  make_game("registers");
  const fs::path dump = game() / "image.bin";
  const RunResult r = run({"--headless", "--save-dir", game().string(), "--dump-image",
                           dump.string(), game().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string image = read_file(dump);
  ASSERT_EQ(image.size(), 65536u);
  EXPECT_EQ(read32(image, 0x00), 42u);          // D0
  EXPECT_EQ(read32(image, 0x04), 0x12345678u);  // D1
  EXPECT_EQ(read32(image, 0x3C), 0xFFEFu);      // A7 as start-up left it
  EXPECT_EQ(read32(image, 0x2000), 0x12345678u);
  const std::string program = read_file(game() / "RUVO1");
  EXPECT_EQ(image.substr(0x40, program.size()), program);
}

TEST_F(EndToEnd, AMissingDataFileEndsWithItsMessageAndHostPath) {
  make_game("registers");
  fs::remove(game() / "RUVO3");
  const RunResult r = run({"--headless", "--save-dir", game().string(), game().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Input file absent/corrupt.\r\r");
  EXPECT_NE(r.err.find("Input file absent/corrupt."), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((game() / "RUVO3").string()), std::string::npos) << r.err;
}

TEST_F(EndToEnd, ProcessorFaultsAreFatalAndTheirMessageStaysOnScreen) {
  for (const auto& [program, message] :
       {std::pair{"fish", "Frivolous fish detected."}, {"moth", "Dubious moth, exec aborted."}}) {
    game_name = program;
    make_game(program);
    const fs::path text = game() / "screen.txt";
    const RunResult r = run({"--headless", "--save-dir", game().string(), "--screen-text",
                             text.string(), game().string()});
    EXPECT_EQ(r.status, 1) << program;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_NE(read_file(text).find(message), std::string::npos) << read_file(text);
  }
}

TEST_F(EndToEnd, InputRunningOutWhileTheGameWaitsEndsWithStatus3) {
  make_game("wait_input");
  const RunResult r = run({"--headless", "--save-dir", game().string(), game().string()});
  EXPECT_EQ(r.status, 3) << r.err;
}

TEST_F(EndToEnd, KeysReachTheGameAndTheScreenIsWrittenAtTheEnd) {
  make_game("wait_input");
  const fs::path dump = game() / "image.bin", text = game() / "screen.txt";
  const RunResult r = run({"--keys", "go\n", "--save-dir", game().string(), "--dump-image",
                           dump.string(), "--screen-text", text.string(), game().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read32(read_file(dump), 0x08) & 0xFF, static_cast<uint32_t>('g'));  // D2.b
  EXPECT_NE(read_file(text).find("go"), std::string::npos);  // the echoed input line
}

// A screenful of text brings "<MORE>": it takes the script's first key, unless the front end
// answers it itself.
TEST_F(EndToEnd, AnswerMoreLeavesTheScriptsKeysForTheGame) {
  make_game("many_lines");
  for (const bool answer : {false, true}) {
    const fs::path text = game() / "screen.txt";
    std::vector<std::string> args = {"--keys",        "abc\n",         "--save-dir",
                                     game().string(), "--screen-text", text.string(),
                                     game().string()};
    if (answer) args.insert(args.begin(), "--answer-more");
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string screen = read_file(text);
    EXPECT_EQ(screen.find("abc") != std::string::npos, answer) << screen;
    EXPECT_NE(screen.find("bc"), std::string::npos) << screen;
  }
}

// The bundled game two rooms in: the row under the menu bar, whose top line the bar's rule
// crosses, reads whole, as the screenshot shows it.
TEST_F(EndToEnd, TheScreenTextReadsTheRowUnderTheMenuBar) {
  const fs::path text = folder.path() / "path.txt";
  const RunResult r =
      run({"--headless", "--keys", "{Enter}north{Enter}north{Enter}{text " + text.string() + "}",
           "--save-dir", folder.path().string()});
  EXPECT_EQ(r.status, 3) << r.err;  // the script ends at the next prompt
  const std::string screen = read_file(text);
  const std::size_t bar = screen.find("Files");
  ASSERT_NE(bar, std::string::npos) << screen;
  const std::size_t below = screen.find('\n', bar) + 1;
  EXPECT_EQ(screen.substr(below, screen.find('\n', below) - below),
            "the east a cleft in the rock breathes cold air: the mouth of a cave. The beach");
}

TEST_F(EndToEnd, AScriptErrorNamesItsLineAndColumn) {
  make_game("wait_input");
  write("script.txt", {'a', '\n', 'b', '{', 'x', 'y', 'z', '}'});
  const RunResult r = run({"--script", (game() / "script.txt").string(), "--save-dir",
                           game().string(), game().string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("script.txt:2:"), std::string::npos) << r.err;
}

TEST_F(EndToEnd, CommandLineErrorsAndInformation) {
  const RunResult bad = run({"--frobnicate"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("unknown option --frobnicate"), std::string::npos);
  EXPECT_NE(bad.err.find("usage: ruvo"), std::string::npos);
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 2);
  EXPECT_EQ(run({"--version"}).out.substr(0, 5), "ruvo ");
  const RunResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--dump-image"), std::string::npos);
  EXPECT_EQ(run({"--headless", (game() / "nothing").string()}).status, 2);
}

}  // namespace
}  // namespace ruvo
