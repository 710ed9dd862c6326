// The whole path: an assembled game program prints through the service trap, pages with
// <MORE>, reads lines from a headless script, and the screen is read back as text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>

#include "cpu/processor.h"
#include "frontends/headless/headless_front_end.h"
#include "machine/program_exit.h"
#include "read_file.h"
#include "screen_text.h"
#include "services/runtime.h"
#include "services/service_trap.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

using test::read_file;

// Begins with one empty row, so n line feeds give n + 1 rows and an empty text gives one row, not
// none.
std::vector<std::string> split_rows(const std::string& text) {
  std::vector<std::string> rows(1);
  for (char c : text) {
    if (c == '\n') {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  return rows;
}

TEST(Session, StatusLineTextPagingAndTwoTurnsOnScreenAndOnThePrinter) {
  // The leading space answers the <MORE> pause and is not part of the command. In the second turn
  // F3 brings back "look" and the s makes it "looks".
  auto script = parse_script(" look\n{F3}s\n");
  ASSERT_TRUE(std::holds_alternative<Script>(script));
  HeadlessFrontEnd front_end(std::get<Script>(script));
  const fs::path printer =
      fs::temp_directory_path() / ("ruvo-console-session-" + std::to_string(getpid()) + ".prn");
  // A file left by an earlier run would otherwise mix with the text compared at the end.
  fs::remove(printer);
  auto machine = std::make_unique<Machine>(front_end, Drives{}, PrinterDevice(printer));
  auto rt = std::make_unique<Runtime>(*machine);
  rt->screen.CrtPort = 0x3D4;
  rt->screen.CrtStatusPort = 0x3DA;
  ServiceHost host(*rt);
  // The processor keeps only a pointer, so host has to outlive the run.
  rt->cpu.host = &host;
  rt->cpu.reset_registers();
  const std::string program = read_file(SESSION_PROGRAM);
  ASSERT_FALSE(program.empty());
  std::copy(program.begin(), program.end(), rt->cpu.image.bytes.begin() + kProgramBase);

  // The run is expected to end by an exception; if it returned normally, status would stay -1 and
  // the check below would fail.
  int status = -1;
  try {
    run(rt->cpu);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, kExitQuit);
  EXPECT_EQ(front_end.items_left(), 0u);  // the space answered "<MORE>"

  const std::vector<std::string> rows = split_rows(read_screen_text(machine->ega));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "IN THE HALL" + std::string(59, ' ') + "SCORE 5");
  // Rows 17 to 24, the last eight. The final one is empty because the last line end scrolled the
  // text up.
  const std::vector<std::string> last(rows.begin() + 17, rows.end());
  EXPECT_EQ(last, (std::vector<std::string>{"Line W", "Line X", "Line Y", "> look",
                                            "You said: look", "> looks", "You said: looks", ""}));
  // The whole file is compared, so neither the status line nor the lines paged before the first
  // prompt may have been printed.
  EXPECT_EQ(read_file(printer),
            "> look\r \r\nYou said: look \r\n> looks\r \r\nYou said: looks \r\n");
  fs::remove(printer);
}

}  // namespace
}  // namespace ruvo
