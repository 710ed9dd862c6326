// The bundled game played in the terminal front end by the real ruvo: through a pipe, and in a
// real terminal under tmux (the line editor, and the pictures in colour).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "floppy_images.h"
#include "frontends/terminal/half_blocks.h"
#include "png_image.h"
#include "read_file.h"
#include "shell_command.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

using test::read_file;

using Outcome = test::CommandOutcome;
constexpr const char* kPreviousMoment = "ruvo-resume-previous.snapshot";

Outcome run(const std::string& command) {
  return test::run_command(command);
}

// Standard error left out.
Outcome quiet_run(const std::string& command) {
  return test::run_command("(exec 2>/dev/null; " + command + ")");
}

std::string quoted(const fs::path& path) {
  return test::shell_quoted(path);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A printout's lines as a reader sees them: the typed line of an echo up to its CR, no
// trailing blanks.
std::vector<std::string> printout_lines(const std::string& printout) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = printout.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = printout.substr(at, end - at);
    line = line.substr(0, line.find('\r'));
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// The walkthrough scripts of the game tests, as the headless script and as plain commands
// (the items in braces dropped: the title's key, screenshots and screen texts).
std::string walkthrough_script() {
  return read_file(fs::path(WALKTHROUGH_DIR) / "walk-start.txt") +
         read_file(fs::path(WALKTHROUGH_DIR) / "walk-rest.txt");
}

class TerminalPlay : public testing::Test {
 protected:
  fs::path dir() const { return folder.path(); }
  test::TempFolder folder;
};

// Piped in, the game's text comes out as plain lines, word for word what the printer prints,
// and the game plays exactly as it does headless. "<MORE>" is answered by the terminal, so the
// headless run answers it too (the script's blank that answered it goes to the line).
TEST_F(TerminalPlay, APipePlaysTheWalkthroughWordForWordWithoutEscapes) {
  const std::string script = walkthrough_script();
  std::ofstream(dir() / "script.txt", std::ios::binary) << script;
  std::ofstream(dir() / "commands.txt", std::ios::binary)
      << std::regex_replace(script, std::regex(R"(\{[^}]*\})"), "");
  fs::create_directories(dir() / "headless");
  fs::create_directories(dir() / "text");
  const Outcome headless =
      run("cd " + quoted(dir() / "headless") + " && timeout 120 " + RUVO_BINARY +
          " --answer-more --script ../script.txt --printer printout.txt --save-dir . " GAME_DIR);
  const Outcome text =
      run("cd " + quoted(dir() / "text") + " && timeout 120 " + RUVO_BINARY +
          " --text --printer printout.txt --save-dir . " GAME_DIR " < ../commands.txt > out.txt");
  ASSERT_EQ(headless.status, 0) << headless.output;
  ASSERT_EQ(text.status, 0) << text.output;

  const std::string printout = read_file(dir() / "text" / "printout.txt");
  EXPECT_EQ(printout, read_file(dir() / "headless" / "printout.txt"))
      << run("diff " + quoted(dir() / "headless" / "printout.txt") + " " +
             quoted(dir() / "text" / "printout.txt"))
             .output;

  const std::string out = read_file(dir() / "text" / "out.txt");
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << "an escape sequence in pipe mode";
  EXPECT_TRUE(out.starts_with("Pondering...\nGULL POINT LIGHT\n\nThe letter came"))
      << out.substr(0, 200);
  // From the moment the printer is on, the terminal shows the printout's lines, with the
  // status and picture lines between them.
  std::vector<std::string> shown;
  bool printing = false;
  const std::vector<std::string> expected = printout_lines(printout);
  ASSERT_FALSE(expected.empty());
  for (const std::string& line : lines_of(out)) {
    printing = printing || line == expected.front();
    if (printing && !line.starts_with("[")) shown.push_back(line);
  }
  ASSERT_GE(shown.size(), expected.size());
  shown.resize(expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(shown[i], expected[i]) << "line " << i + 1 << " of the printout";
  EXPECT_NE(out.find("[ BEACH | "), std::string::npos) << out.substr(0, 2000);
  EXPECT_NE(out.find("[picture 1]"), std::string::npos);
}

// The settings file is read for the terminal: its save root takes the game's own folder (the
// resume file lands there), its printer the transcript; a line it cannot use is named with the
// file and the line, and the game plays all the same.
TEST_F(TerminalPlay, TheSettingsFileIsReadAndItsFaultsNamed) {
  const fs::path config = dir() / "config" / "ruvo", root = dir() / "saves";
  fs::create_directories(config);
  std::ofstream(config / "ruvo.conf") << "save-root = " << root.string() << "\nscale = 99\n"
                                      << "printer = " << (dir() / "p.txt").string() << "\n";
  std::ofstream(dir() / "commands.txt") << "printer\nlook\n";
  const Outcome text = run(
      "cd " + quoted(dir()) + " && { XDG_CONFIG_HOME=" + quoted(dir() / "config") + " timeout 60 " +
      RUVO_BINARY + " --text " GAME_DIR + " < commands.txt > out.txt 2> err.txt; }");
  EXPECT_EQ(text.status, 3) << text.output;
  const std::string errors = read_file(dir() / "err.txt");
  EXPECT_NE(errors.find("ruvo: " + (config / "ruvo.conf").string() +
                        ":2: scale is out of range (1 to 16), not \"99\"; left out"),
            std::string::npos)
      << errors;
  EXPECT_TRUE(fs::is_directory(root / fs::path(GAME_DIR).filename())) << "the game's folder";
  EXPECT_NE(read_file(dir() / "p.txt").find("> look"), std::string::npos)
      << read_file(dir() / "p.txt");
}

// Piped, the game from two floppy images plays the walkthrough as from its folder: each disk
// prompt is answered at once with the disk changed, and no command goes to it.
TEST_F(TerminalPlay, APipeAnswersDiskPromptsAtOnce) {
  const fs::path game(GAME_DIR);
  std::vector<fs::path> first_disk = {game / "DISK1.PIX"};
  for (const char* file : {"RUVO0", "RUVO1", "RUVO2", "RUVO3", "RUVO4"})
    first_disk.push_back(game / file);
  ASSERT_TRUE(test::make_floppy(dir() / "disk1.img", 720, first_disk));
  ASSERT_TRUE(test::make_floppy(dir() / "disk2.img", 360, {game / "DISK2.PIX"}));
  std::ofstream(dir() / "commands.txt", std::ios::binary)
      << std::regex_replace(walkthrough_script(), std::regex(R"(\{[^}]*\})"), "");
  for (const char* run_dir : {"folder", "images"}) fs::create_directories(dir() / run_dir);
  const std::string ruvo = " && timeout 120 " + std::string(RUVO_BINARY) +
                           " --text --printer printout.txt --save-dir . ";
  const Outcome folder =
      run("cd " + quoted(dir() / "folder") + ruvo + GAME_DIR + " < ../commands.txt > out.txt");
  const Outcome images = run("cd " + quoted(dir() / "images") + ruvo +
                             "../disk1.img ../disk2.img < ../commands.txt > out.txt");
  ASSERT_EQ(folder.status, 0) << folder.output;
  ASSERT_EQ(images.status, 0) << images.output;
  const std::string out = read_file(dir() / "images" / "out.txt");
  EXPECT_NE(out.find("insert disk 2"), std::string::npos) << out.substr(0, 3000);
  EXPECT_EQ(read_file(dir() / "images" / "printout.txt"),
            read_file(dir() / "folder" / "printout.txt"))
      << run("diff " + quoted(dir() / "folder" / "printout.txt") + " " +
             quoted(dir() / "images" / "printout.txt"))
             .output;
}

// /undo takes back the last line: the game stands where it stood before it, and a /redo with
// nothing undone says so.
TEST_F(TerminalPlay, UndoTakesBackALineAndSaysSo) {
  std::ofstream(dir() / "commands.txt") << "e\n/undo\n/redo\n/undo\n/undo\nlook\n";
  const Outcome text = run("cd " + quoted(dir()) + " && timeout 60 " + RUVO_BINARY +
                           " --text --save-dir . " GAME_DIR " < commands.txt > out.txt");
  EXPECT_EQ(text.status, 3) << text.output;
  const std::string out = read_file(dir() / "out.txt");
  const auto undone = out.find("Undone.\n[ BEACH | MOVES 0 | SCORE 0 ]\n[picture 1]\n");
  ASSERT_NE(undone, std::string::npos) << out;
  const auto redone = out.find("Redone.\n[ JETTY | MOVES 1 | SCORE 0 ]\n[picture 2]\n", undone);
  ASSERT_NE(redone, std::string::npos) << out;
  const auto again = out.find("Undone.", redone + 1);
  const auto nothing = out.find("Nothing to undo.", again);
  ASSERT_NE(nothing, std::string::npos) << out;
  EXPECT_NE(out.find("> look\nYou stand on a crescent of pale sand", nothing), std::string::npos)
      << out;
}

// A tmux server of the test's own, on its own socket.
class Tmux {
 public:
  explicit Tmux(const std::string& command, int columns = 100)
      : socket_("ruvo-test-" + std::to_string(getpid()) + "-" + std::to_string(sessions_++)) {
    run(tmux() + " new-session -d -x " + std::to_string(columns) + " -y 50 " + quote(command));
  }
  ~Tmux() { run(tmux() + " kill-server"); }
  void keys(const std::string& keys) { run(tmux() + " send-keys " + keys); }
  std::string title() { return run(tmux() + " display-message -p '#{pane_title}'").output; }
  // The process id of the pane's shell.
  std::string pane_pid() {
    const std::string pid = run(tmux() + " display -p '#{pane_pid}'").output;
    return pid.substr(0, pid.find('\n'));
  }
  std::string screen(bool escapes = false) {
    return run(tmux() + " capture-pane -p -S -200" + (escapes ? " -e" : "")).output;
  }
  // Waits until the screen shows `text` `times` times, for up to 20 seconds.
  bool wait_for(const std::string& text, int times = 1) {
    for (int tries = 0; tries < 200; ++tries) {
      const std::string s = screen();
      int found = 0;
      for (auto at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++found;
      if (found >= times) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string tmux() const { return "tmux -L " + socket_; }
  // A server of its own for each session: one that is still ending must not take the next.
  static inline int sessions_ = 0;
  static std::string quote(const std::string& text) { return "\"" + text + "\""; }
  std::string socket_;
};

// A display that is named but cannot be reached, with a terminal on standard input: the game
// plays in the terminal after one line that says so, and no library adds a word of its own.
TEST_F(TerminalPlay, AnUnreachableDisplayPlaysInTheTerminal) {
  Tmux tmux("cd " + quoted(dir()) + " && env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY DISPLAY=:999 " +
            RUVO_BINARY + " --save-dir . " GAME_DIR);
  ASSERT_TRUE(tmux.wait_for("\n>")) << tmux.screen();
  const std::string screen = tmux.screen();
  EXPECT_EQ(screen.find("ruvo: no window can be opened on the display :999: playing in the "
                        "terminal (--window for a window)\nPondering...\nGULL POINT LIGHT\n"),
            0u)
      << screen;
  EXPECT_EQ(screen.find("XDG_RUNTIME_DIR"), std::string::npos) << screen;
  tmux.keys("'/quit' Enter");
}

// In a terminal of 60 columns the game's text and /help are wrapped at word boundaries: no
// line is longer and no word is split.
TEST_F(TerminalPlay, TextIsRewrappedToANarrowTerminal) {
  Tmux tmux(
      "cd " + quoted(dir()) + " && " + RUVO_BINARY + " --text --no-resume --save-dir . " GAME_DIR,
      60);
  ASSERT_TRUE(tmux.wait_for("\n>")) << tmux.screen();
  tmux.keys("'/help' Enter");
  ASSERT_TRUE(tmux.wait_for("goes to the game.")) << tmux.screen();
  const std::string screen = tmux.screen();
  EXPECT_NE(screen.find("hand: \"The lamp is failing"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Pondering...\nGULL POINT LIGHT\n\nThe letter came"), 0u) << screen;
  for (const std::string& line : lines_of(screen)) {
    EXPECT_LE(line.size(), 60u) << line;
    EXPECT_FALSE(line.ends_with("expl")) << line;
  }
  EXPECT_NE(screen.find("\nlast line, /redo puts it back"), std::string::npos) << screen;
  tmux.keys("'/quit' Enter");
}

TEST_F(TerminalPlay, TheLineEditorEditsAndRemembersLines) {
  Tmux tmux("cd " + quoted(dir()) + " && " + RUVO_BINARY + " --text --save-dir . " GAME_DIR);
  ASSERT_TRUE(tmux.wait_for("\n>")) << tmux.screen();
  tmux.keys("'examine jettx' BSpace y Enter");
  ASSERT_TRUE(tmux.wait_for("Old timber")) << tmux.screen();
  tmux.keys("Up Enter");  // the line again, from the history
  ASSERT_TRUE(tmux.wait_for("Old timber", 2)) << tmux.screen();
  tmux.keys("'examine the pier' C-w C-w jetty Enter");  // Ctrl-W takes back whole words
  ASSERT_TRUE(tmux.wait_for("Old timber", 3)) << tmux.screen();
  tmux.keys("'/help' Enter");
  ASSERT_TRUE(tmux.wait_for("/help shows this.")) << tmux.screen();
  tmux.keys("'/quit' Enter");
}

// Waits until `file` holds something; its text.
std::string wait_for_file(const fs::path& file) {
  for (int tries = 0; tries < 200 && read_file(file).empty(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return read_file(file);
}

// Ctrl-D, Ctrl-C and the terminal closing (SIGHUP) end the game through its exit path, with
// the status a shell expects; each says so on a line of its own, and the moment is kept.
TEST_F(TerminalPlay, TheEndOfInputOrASignalEndsTheGameOnALineOfItsOwn) {
  const struct {
    const char* name;
    const char* keys;  // typed at the prompt; none: SIGHUP is sent to ruvo
    const char* status;
    const char* said;
  } cases[] = {
      {"Ctrl-D", "C-d", "3\n", "[end of input]"},
      {"Ctrl-C", "C-c", "130\n", "[interrupted]"},
      {"SIGHUP", nullptr, "129\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir() / "run");
    fs::create_directories(dir() / "run");
    // The shell outlives the SIGHUP that the line editor passes on to the process group.
    Tmux tmux("trap : HUP; cd " + quoted(dir() / "run") + " && " + RUVO_BINARY +
              " --text --save-dir . " + GAME_DIR + "; echo \\$? > status; sleep 60");
    ASSERT_TRUE(tmux.wait_for("\n>")) << tmux.screen();
    tmux.keys("e Enter");
    ASSERT_TRUE(tmux.wait_for("[ JETTY |")) << tmux.screen();
    if (c.keys) {
      tmux.keys(c.keys);
    } else {
      const std::string shell = tmux.pane_pid();
      const std::string pid = run("ps -o pid= --ppid " + shell).output;
      ASSERT_FALSE(pid.empty());
      kill(std::stoi(pid), SIGHUP);
    }
    EXPECT_EQ(wait_for_file(dir() / "run" / "status"), c.status);
    if (c.said) {
      const std::vector<std::string> rows = lines_of(tmux.screen());
      EXPECT_NE(std::find(rows.begin(), rows.end(), c.said), rows.end()) << tmux.screen();
    }
    const Outcome resumed = quiet_run("cd " + quoted(dir() / "run") + " && echo look | " +
                                      RUVO_BINARY + " --text --resume --save-dir . " GAME_DIR);
    EXPECT_TRUE(resumed.output.starts_with("[ JETTY | MOVES 1 | SCORE 0 ]\n")) << resumed.output;
  }
}

// A piped run keeps no moment unless told to resume. A resumed one shows the status and the
// text window's rows as they stand, once, not the transcript before them; one whose moment
// cannot be continued says why before the game starts.
TEST_F(TerminalPlay, AResumedGameShowsTheTextWindowOnceAndARefusalFirst) {
  const std::string ruvo = std::string("cd ") + quoted(dir()) + " && " + RUVO_BINARY;
  std::ofstream(dir() / "e.txt") << "e\n";
  std::ofstream(dir() / "look.txt") << "look\n";
  run(ruvo + " --text --save-dir . " GAME_DIR " < e.txt");
  EXPECT_FALSE(fs::exists(dir() / "ruvo-resume.snapshot"));
  const Outcome first = quiet_run(ruvo + " --text --resume --save-dir . " GAME_DIR " < e.txt");
  EXPECT_TRUE(first.output.ends_with("\n[end of input]\n")) << first.output;
  ASSERT_TRUE(fs::exists(dir() / "ruvo-resume.snapshot"));

  const std::string out =
      quiet_run(ruvo + " --text --resume --save-dir . " GAME_DIR " < look.txt").output;
  const std::string jetty = "The jetty's planks are silver with age";
  EXPECT_TRUE(out.starts_with("[ JETTY | MOVES 1 | SCORE 0 ]\n> e\n" + jetty)) << out;
  EXPECT_EQ(out.find("You stand on a crescent"), std::string::npos) << out;
  const auto look = out.find("> look\n" + jetty);
  ASSERT_NE(look, std::string::npos) << out;
  EXPECT_EQ(out.find(jetty, out.find(jetty) + 1), look + 7) << "the rows come once: " << out;

  fs::resize_file(dir() / "ruvo-resume.snapshot", 500);
  const std::string refused =
      quiet_run(ruvo + " --text --resume --save-dir . " GAME_DIR " < look.txt").output;
  EXPECT_TRUE(refused.starts_with("The moment kept for this game cannot be continued: it is "))
      << refused;
  EXPECT_NE(refused.find("A new game starts.\n"), std::string::npos) << refused;
  EXPECT_NE(refused.find("You stand on a crescent"), std::string::npos) << refused;
}

// On a terminal the kept moment is offered: N starts a new game, which keeps the moment it
// replaces as the previous one.
TEST_F(TerminalPlay, ATerminalAsksWhetherToContinue) {
  run(std::string("cd ") + quoted(dir()) + " && printf 'e\\n' | " + RUVO_BINARY +
      " --text --resume --save-dir . " GAME_DIR);
  const std::string kept = read_file(dir() / "ruvo-resume.snapshot");
  ASSERT_FALSE(kept.empty());
  Tmux tmux("cd " + quoted(dir()) + " && " + RUVO_BINARY + " --text --save-dir . " GAME_DIR);
  ASSERT_TRUE(tmux.wait_for("Continue where you left off? Enter: continue, N: new game"))
      << tmux.screen();
  tmux.keys("n Enter");
  ASSERT_TRUE(tmux.wait_for("You stand on a crescent")) << tmux.screen();
  tmux.keys("'/quit' Enter");
  EXPECT_EQ(wait_for_file(dir() / kPreviousMoment), kept);
}

// The bundled game with its HELP text led by escape sequences that would retitle the terminal
// and clear its screen, built by the kit's message tool.
fs::path game_with_hostile_help(const fs::path& dir) {
  const fs::path game = dir / "hostile-game";
  fs::create_directories(game);
  for (const auto& entry : fs::directory_iterator(GAME_DIR))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), game / entry.path().filename());
  std::string messages = read_file(GAME_SOURCE_DIR "/messages.txt");
  const std::string help = "= 3 HELP\n";
  const auto at = messages.find(help);
  if (at == std::string::npos) return {};
  messages.insert(at + help.size(), "\\x1B]0;HIJACKED\\x07\\x1B[2J\\x1B[31mTYPE\\x7F\n");
  std::ofstream(dir / "messages.txt", std::ios::binary) << messages;
  const Outcome built =
      run(std::string(RUVO_MSG) + " " + quoted(dir / "messages.txt") + " --table " +
          quoted(game / "RUVO2") + " --stream " + quoted(game / "RUVO3"));
  return built.status == 0 ? game : fs::path();
}

// A game that asks for a line at once, before its text reached the window's bottom row: the
// start-up line stands on its own and the prompt is what the game wrote on the row it is on.
TEST_F(TerminalPlay, AGameThatAsksAtOnceShowsTheStartUpLineOnItsOwn) {
  const fs::path game = dir() / "asks";
  fs::create_directories(game);
  fs::copy_file(fs::path(PROGRAMS_DIR) / "wait_input" / "RUVO1", game / "RUVO1");
  for (const char* name : {"RUVO0", "RUVO2", "RUVO3"}) std::ofstream(game / name).flush();
  std::ofstream(game / "RUVO4", std::ios::binary) << std::string(256, '\xFF');
  Tmux tmux("cd " + quoted(dir()) + " && " + RUVO_BINARY + " --text --save-dir . " + quoted(game) +
            " 2>/dev/null; echo ended; cat");
  ASSERT_TRUE(tmux.wait_for("Pondering...\n>")) << tmux.screen();
  tmux.keys("g Enter");
  ASSERT_TRUE(tmux.wait_for("ended")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("Pondering...\n> g\n"), 0u) << tmux.screen();
}

// Game text is data: its control bytes reach neither a pipe nor a terminal, on any path.
TEST_F(TerminalPlay, EscapeSequencesInTheGamesTextNeverReachTheTerminal) {
  const fs::path game = game_with_hostile_help(dir());
  ASSERT_FALSE(game.empty());
  std::ofstream(dir() / "commands.txt") << "help\n";
  const Outcome piped =
      run("cd " + quoted(dir()) + " && LC_ALL=C timeout 60 " + RUVO_BINARY +
          " --text --save-dir . " + quoted(game) + " < commands.txt > out.txt 2> err.txt");
  EXPECT_EQ(piped.status, 3) << piped.output;
  const std::string out = read_file(dir() / "out.txt");
  for (const char c : out + read_file(dir() / "err.txt"))
    ASSERT_TRUE((c >= 0x20 && c < 0x7F) || c == '\n' || c == '\r')
        << "byte " << int(static_cast<unsigned char>(c)) << " in\n"
        << out;
  EXPECT_NE(out.find("?]0; HIJACKED??[2J?[31mTYPE? Type what you want"), std::string::npos) << out;
  // A file name is data too, in the messages on standard error.
  const Outcome named = run("LC_ALL=C " + std::string(RUVO_BINARY) + " --text " +
                            quoted(dir() / "no\x1b]0;HIJACKED\x07game") + " < /dev/null");
  EXPECT_NE(named.status, 0);
  EXPECT_NE(named.output.find("no?]0;HIJACKED?game"), std::string::npos) << named.output;
  EXPECT_EQ(named.output.find('\x1b'), std::string::npos) << named.output;

  Tmux tmux("cd " + quoted(dir()) + " && " + RUVO_BINARY + " --text --save-dir . " + quoted(game));
  ASSERT_TRUE(tmux.wait_for("\n>")) << tmux.screen();
  tmux.keys("help Enter");
  ASSERT_TRUE(tmux.wait_for("TYPE")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("GULL POINT LIGHT"), std::string::npos)
      << "the screen was cleared:\n"
      << tmux.screen();
  EXPECT_EQ(tmux.title().find("HIJACKED"), std::string::npos) << tmux.title();
  EXPECT_EQ(tmux.screen(true).find("\x1b[31m"), std::string::npos) << "the game's colour";
  tmux.keys("'/quit' Enter");
}

// The colours of each half-block cell of a row, as the escapes before it set them ("r;g;b"
// of the foreground, then of the background).
std::vector<std::string> cell_colours(const std::string& row) {
  const std::string block = "\u2580";
  std::vector<std::string> cells;
  std::string fg, bg;
  for (std::size_t at = 0; at < row.size();) {
    if (row.compare(at, 2, "\x1b[") == 0) {
      const std::size_t end = row.find('m', at);
      if (end == std::string::npos) break;
      std::vector<std::string> p;
      std::istringstream in(row.substr(at + 2, end - at - 2));
      for (std::string part; std::getline(in, part, ';');) p.push_back(part);
      for (std::size_t i = 0; i < p.size(); ++i) {
        if ((p[i] == "38" || p[i] == "48") && i + 4 < p.size() + 0 && p[i + 1] == "2") {
          (p[i] == "38" ? fg : bg) = p[i + 2] + ";" + p[i + 3] + ";" + p[i + 4];
          i += 4;
        } else if (p[i] == "0" || p[i].empty()) {
          fg.clear();
          bg.clear();
        }
      }
      at = end + 1;
    } else if (row.compare(at, block.size(), block) == 0) {
      cells.push_back(fg + "/" + bg);
      at += block.size();
    } else {
      ++at;
    }
  }
  return cells;
}

// Where 24-bit colour is not announced, a terminal of 256 colours gets the pictures in those;
// one that announces neither gets them announced only, and a line that says why.
TEST_F(TerminalPlay, PicturesFollowTheColoursTheTerminalAnnounces) {
  struct Case {
    const char* term;
    bool drawn;
  } cases[] = {{"xterm-256color", true}, {"xterm", false}};
  for (const Case& c : cases) {
    Tmux tmux("cd " + quoted(dir()) + " && env -u COLORTERM TERM=" + c.term + " " + RUVO_BINARY +
              " --text=color --no-resume --save-dir . " GAME_DIR);
    ASSERT_TRUE(tmux.wait_for("\n>")) << tmux.screen();
    const std::string screen = tmux.screen(true);
    EXPECT_EQ(screen.find("\u2580") != std::string::npos, c.drawn) << c.term;
    EXPECT_EQ(screen.find("announces neither 24-bit nor 256 colours") == std::string::npos, c.drawn)
        << c.term << screen.substr(0, 400);
    tmux.keys("'/quit' Enter");
  }
}

TEST_F(TerminalPlay, PicturesAreDrawnInTheirColoursOnA24BitTerminal) {
  fs::create_directories(dir() / "headless");
  run("cd " + quoted(dir() / "headless") + " && " + RUVO_BINARY +
      " --keys '{Enter}{shot first.png}' --save-dir . " GAME_DIR);
  std::string error;
  const auto shot = tools::read_png(dir() / "headless" / "first.png", error);
  ASSERT_TRUE(shot) << error;
  std::vector<uint8_t> rgb;
  for (const tools::Rgb& p : shot->pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
  const std::vector<std::string> expected = cell_colours(half_block_rows(rgb, 14, 266).front());

  Tmux tmux("cd " + quoted(dir()) + " && COLORTERM=truecolor " + RUVO_BINARY +
            " --text=color --save-dir . " GAME_DIR);
  ASSERT_TRUE(tmux.wait_for("\n>")) << tmux.screen();
  const std::vector<std::string> rows = lines_of(tmux.screen(true));
  std::optional<std::vector<std::string>> first_picture_row;
  for (const std::string& row : rows) {
    const std::vector<std::string> cells = cell_colours(row);
    if (cells.size() == kHalfBlockColumns) {
      first_picture_row = cells;
      break;
    }
  }
  ASSERT_TRUE(first_picture_row) << tmux.screen(true).substr(0, 3000);
  EXPECT_EQ(*first_picture_row, expected);
  tmux.keys("'/quit' Enter");
}

}  // namespace
}  // namespace ruvo
