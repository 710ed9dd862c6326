// The ruvo binary run headless on assembled programs: exit statuses, messages, --dump-image.
#include "e2e_fixture.h"

namespace ruvo {
namespace {

// One run is checked from three sides: the exit status, the complete set of messages on standard
// error, and the 64 KB memory image written by --dump-image.
TEST_F(EndToEnd, QuitDumpsTheImageAsItStoodBeforeItWasCleared) {
  make_game("registers");
  const fs::path dump = game() / "image.bin";
  const RunResult r = run({"--headless", "--save-dir", game().string(), "--dump-image",
                           dump.string(), game().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The empty RUVO0, RUVO2 and RUVO3 are read as they are, each named on standard error.
  for (const char* name : {"RUVO0", "RUVO2", "RUVO3"}) {
    // The expected text is built from the same folder path that run() passes on the command line,
    // so the host path in the message has to match it exactly.
    const std::string said = "C:\\" + std::string(name) + " (host file " +
                             (game() / name).string() +
                             ") has 0 bytes, shorter than its own "
                             "tables say";
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
  }
  // One line for each of the three empty files and no more, so any further message on standard
  // error fails here.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
  const std::string image = read_file(dump);
  // An assertion that stops the test, because read32 indexes the string without checking its
  // length.
  ASSERT_EQ(image.size(), 65536u);
  // The registers lie at the start of the image, four bytes each with the high byte first: D0 to
  // D7, then A0 to A7. A7 is the sixteenth, so it is at 15 * 4 = 0x3C.
  EXPECT_EQ(read32(image, 0x00), 42u);          // D0
  EXPECT_EQ(read32(image, 0x04), 0x12345678u);  // D1
  EXPECT_EQ(read32(image, 0x3C), 0xFFEFu);      // A7 as start-up left it
  EXPECT_EQ(read32(image, 0x2000), 0x12345678u);
  const std::string program = read_file(game() / "RUVO1");
  // The program begins right behind the sixteen registers, at 16 * 4 = 0x40. Comparing the whole
  // file also requires that the program has not changed its own bytes by the time it quits.
  EXPECT_EQ(image.substr(0x40, program.size()), program);
}

TEST_F(EndToEnd, AMissingDataFileEndsWithItsMessageAndHostPath) {
  make_game("registers");
  // Removed only after make_game, which writes all of the data files.
  fs::remove(game() / "RUVO3");
  const RunResult r = run({"--headless", "--save-dir", game().string(), game().string()});
  EXPECT_EQ(r.status, 1);
  // Standard output is compared whole, carriage returns included, while standard error is only
  // searched, since it carries the host path as well.
  EXPECT_EQ(r.out, "Input file absent/corrupt.\r\r");
  EXPECT_NE(r.err.find("Input file absent/corrupt."), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((game() / "RUVO3").string()), std::string::npos) << r.err;
}

TEST_F(EndToEnd, ProcessorFaultsAreFatalAndTheirMessageStaysOnScreen) {
  for (const auto& [program, message] :
       {std::pair{"fish", "Frivolous fish detected."}, {"moth", "Dubious moth, exec aborted."}}) {
    // Each program gets a folder of its own: copy_file throws when RUVO1 is already there, so a
    // second make_game in the same folder would fail.
    game_name = program;
    make_game(program);
    const fs::path text = game() / "screen.txt";
    const RunResult r = run({"--headless", "--save-dir", game().string(), "--screen-text",
                             text.string(), game().string()});
    EXPECT_EQ(r.status, 1) << program;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    // The leading newline requires the fault report to start on a line of its own, after earlier
    // output.
    EXPECT_NE(r.err.find("\nruvo: processor fault: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" at PC 0x00"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("run with --trace-last 50 to see the last instructions\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(read_file(text).find(message), std::string::npos) << read_file(text);
  }
}

TEST_F(EndToEnd, InputRunningOutWhileTheGameWaitsEndsWithStatus3) {
  make_game("wait_input");
  // No --keys or --script is given, so the game's first wait finds no input. Status 3 keeps this
  // apart from a normal quit (0), a failure (1) and a bad command line or script (2).
  const RunResult r = run({"--headless", "--save-dir", game().string(), game().string()});
  EXPECT_EQ(r.status, 3) << r.err;
}

TEST_F(EndToEnd, KeysReachTheGameAndTheScreenIsWrittenAtTheEnd) {
  make_game("wait_input");
  const fs::path dump = game() / "image.bin", text = game() / "screen.txt";
  const RunResult r = run({"--keys", "go\n", "--save-dir", game().string(), "--dump-image",
                           dump.string(), "--screen-text", text.string(), game().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // D2 is at 2 * 4 = 0x08. The mask keeps its low byte, the first key typed, and leaves the upper
  // 24 bits unchecked.
  EXPECT_EQ(read32(read_file(dump), 0x08) & 0xFF, static_cast<uint32_t>('g'));  // D2.b
  EXPECT_NE(read_file(text).find("go"), std::string::npos);  // the echoed input line
}

// A screenful of text brings "<MORE>": it takes the script's first key, unless the front end
// answers it itself.
TEST_F(EndToEnd, AnswerMoreLeavesTheScriptsKeysForTheGame) {
  make_game("many_lines");
  // Without the option "<MORE>" swallows the "a" and the game reads "bc"; with it the game reads
  // "abc". One game folder serves both passes.
  for (const bool answer : {false, true}) {
    const fs::path text = game() / "screen.txt";
    std::vector<std::string> args = {"--keys",        "abc\n",         "--save-dir",
                                     game().string(), "--screen-text", text.string(),
                                     game().string()};
    if (answer) args.insert(args.begin(), "--answer-more");
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string screen = read_file(text);
    // Comparing with answer checks both directions: "abc" must appear with the option and must be
    // missing without it.
    EXPECT_EQ(screen.find("abc") != std::string::npos, answer) << screen;
    EXPECT_NE(screen.find("bc"), std::string::npos) << screen;
  }
}

// Gull Point Light two rooms in: the row under the menu bar, whose top line the bar's rule
// crosses, reads whole, as the screenshot shows it.
TEST_F(EndToEnd, TheScreenTextReadsTheRowUnderTheMenuBar) {
  // This test plays the bundled game and never calls make_game, so game() does not exist and the
  // files go straight into the temporary folder.
  const fs::path text = folder.path() / "path.txt";
  const RunResult r =
      run({"--headless", "--keys", "{Enter}north{Enter}north{Enter}{text " + text.string() + "}",
           "--save-dir", folder.path().string(), GAME_DIR});
  EXPECT_EQ(r.status, 3) << r.err;  // the script ends at the next prompt
  const std::string screen = read_file(text);
  const std::size_t bar = screen.find("Files");
  ASSERT_NE(bar, std::string::npos) << screen;
  // The row starts one past the newline that ends the menu bar's line. With that newline at 80 and
  // the next at 161, the row is the 80 characters from 81.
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

// The window is a module that ruvo loads only to open one: a ruvo without it, or with one
// that does not load, plays headless as ever, and only the window fails, saying why.
TEST_F(EndToEnd, AWindowModuleThatDoesNotLoadStopsOnlyTheWindow) {
  make_game("wait_input");
  const fs::path bin = folder.path() / "bin";
  fs::create_directories(bin);
  fs::copy_file(RUVO_BINARY, bin / "ruvo");
  // start() runs whatever binary names. The copy stands in a folder without the module, which ruvo
  // looks for beside its own executable.
  binary = (bin / "ruvo").string();
  // The empty string stands for no module file at all. It has to come first, because the file
  // written in the second pass stays in the folder.
  for (const char* module : {"", "not a module"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before ruvo
    // starts.
    if (*module) std::ofstream(bin / "ruvo-window.so") << module;
    const RunResult played =
        run({"--keys", "go\n", "--save-dir", game().string(), game().string()});
    EXPECT_EQ(played.status, 0) << played.err;
    const RunResult window = run({"--window", "--save-dir", game().string(), game().string()});
    EXPECT_EQ(window.status, 1) << window.err;
    EXPECT_NE(window.err.find("cannot open a window: the window's module cannot be loaded: " +
                              (bin / "ruvo-window.so").string()),
              std::string::npos)
        << window.err;
  }
}

TEST_F(EndToEnd, CommandLineErrorsAndInformation) {
  const RunResult bad = run({"--frobnicate"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("unknown option --frobnicate"), std::string::npos);
  EXPECT_NE(bad.err.find("usage: ruvo"), std::string::npos);
  // Exactly two lines, the error and the usage, so a longer usage text has to change this count.
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 2);
  EXPECT_EQ(run({"--version"}).out.substr(0, 5), "ruvo ");
  const RunResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--dump-image"), std::string::npos);
  // make_game was not called, so the game folder itself is missing. That counts as a command line
  // error, 2, unlike a data file missing from an existing folder, which gives 1.
  EXPECT_EQ(run({"--headless", (game() / "nothing").string()}).status, 2);
}

}  // namespace
}  // namespace ruvo
