// The program checker on assembled programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "cpu_test_support.h"
#include "program_checker.h"
#include "read_file.h"

namespace ruvo::testing {
namespace {

using test::read_bytes;

TEST(Checker, RefusesEachEncodingAtItsAddress) {
  TestCpu t;
  // Loading serves only to find the address of each named case; the checker reads the program file
  // for itself and nothing is run.
  t.load(CHECKER_REFUSED_PROGRAM);
  const CheckReport report = check_program(read_bytes(CHECKER_REFUSED_PROGRAM), {});
  const char* names[] = {"tst_68000",
                         "tas",
                         "link",
                         "unlk",
                         "trap",
                         "chk",
                         "mulu",
                         "divs",
                         "abcd",
                         "sbcd",
                         "nbcd",
                         "addx",
                         "subx",
                         "negx",
                         "cmpm",
                         "movep",
                         "move_from_sr",
                         "move_to_sr",
                         "roxl",
                         "roxr_memory",
                         "abs_w_above_7fff",
                         "pc_relative_destination",
                         "immediate_destination",
                         "bvs",
                         "no_service"};
  std::vector<uint16_t> expected;
  for (const char* name : names) expected.push_back(t.entry(name));
  // The names are listed in no address order, so they are sorted here. The refusals are compared
  // as they come, which also requires the checker to report them by rising address.
  std::sort(expected.begin(), expected.end());
  std::vector<uint16_t> refused;
  for (const Refusal& r : report.refusals) refused.push_back(r.address);
  // Comparing whole lists catches an encoding wrongly let through as well as a valid one wrongly
  // refused.
  EXPECT_EQ(refused, expected);
  for (const Refusal& r : report.refusals) {
    EXPECT_FALSE(r.reason.empty());
    EXPECT_FALSE(r.instruction.empty());
  }
}

TEST(Checker, FindsTheCallTableAndFollowsIt) {
  TestCpu t;
  t.load(CHECKER_CALLS_PROGRAM);
  const std::vector<uint8_t> program = read_bytes(CHECKER_CALLS_PROGRAM);
  // With no table given, the checker has to find it in the program.
  const CheckReport found = check_program(program, {});
  // The one bad routine is reached through the table, so its refusal proves that the table was
  // both found and followed.
  ASSERT_EQ(found.refusals.size(), 1u);
  EXPECT_EQ(found.refusals[0].address, t.entry("routine_7ff"));
  // Stops the test here if there is no table, since the lines below dereference it.
  ASSERT_TRUE(found.calls.has_value());
  EXPECT_EQ(found.calls->CallThreshold, 0x100);

  // Given on the command line instead, the table leads to the same routine.
  const CheckReport given = check_program(program, {.call_table = found.calls->CallTableBase,
                                                    .call_threshold = 0x100,
                                                    .call_common = found.calls->CallCommonTarget});
  ASSERT_EQ(given.refusals.size(), 1u);
  EXPECT_EQ(given.refusals[0].address, t.entry("routine_7ff"));
}

TEST(Checker, CommandLineExitStatus) {
  const std::string check = RUVO_CHECK;
  // std::system returns a wait status, not the exit code, so it is unpacked first. A command ended
  // by a signal gives -1, which matches none of the expected values.
  auto status = [&](const std::string& arguments) {
    const int raw = std::system((check + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  // Status 1 means the program was read and something in it refused. Status 2 is for a check that
  // could not be made: an option without its value, or a file that does not exist.
  EXPECT_EQ(status(CHECKER_REFUSED_PROGRAM), 1);
  EXPECT_EQ(status(std::string(MOVES_PROGRAM) + " --call-table"), 2);
  EXPECT_EQ(status(std::string("no-such-file")), 2);
  // A program whose only refused routine is reached through the table passes without it.
  EXPECT_EQ(status(std::string(CHECKER_CALLS_PROGRAM) + " --call-table 0 --call-threshold 0x800 "
                                                        "--call-common 0x40"),
            0);
}

}  // namespace
}  // namespace ruvo::testing
