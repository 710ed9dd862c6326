// The whole start-up on real files, ending at the program's first instruction (a quit trap):
// what each step leaves behind.
#include "startup/start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ended_image.h"
#include "startup/data_files.h"
#include "temp_folder.h"
#include "test_runtime.h"

namespace ruvo {
namespace {

class StartUp : public testing::Test {
 protected:
  StartUp() {
    program = test::numbered_bytes(20000, 5);
    program[0] = 0xA0;  // quit_game
    program[1] = 0xED;
    folder.write("RUVO1", program);
    // One group of three bytes: tree {leaf 1, leaf 2}, bits 1 1 0 1 give 1, 1, 2, 1.
    folder.write("RUVO0", {2, 0x81, 0x82, 0x00, 0x01, 0b11010000});
    std::vector<uint8_t> table(kMessageTableMax, 0);
    table[0x100] = 0x02;
    table[0x101] = 0x9A;
    folder.write("RUVO2", table);
    folder.write("RUVO3", test::numbered_bytes(70000, 6));
    folder.write("RUVO4", std::vector<uint8_t>(256, 0xFF));  // no picture: no title
    Drives drives;
    drives.mount('C', folder.path());
    t = std::make_unique<test::TestRuntime>(drives);
    t->machine->dos.set_fixed_time(DosTime{1, 2, 3, 4});
  }
  test::TempFolder folder;
  std::vector<uint8_t> program;
  std::unique_ptr<test::TestRuntime> t;
};

TEST_F(StartUp, LeavesEveryAreaAsTheStepsSay) {
  Program& rt = *t->rt;
  const ProgramExit exit = start(rt, " C:\\DISK1.PIX C:\\DISK2.PIX /M");
  EXPECT_EQ(exit.status, kExitQuit) << exit.message;
  const ServiceState& s = rt.services;
  EXPECT_EQ(field_text(s.PicturePath1), "C:\\DISK1.PIX");
  EXPECT_TRUE(rt.menus.MouseEnabled);
  EXPECT_EQ(field_text(rt.startup.DataFileNames[kRuvo3]), "C:\\RUVO3");
  EXPECT_EQ(s.SavedVideoMode, 0x03);
  EXPECT_TRUE(std::equal(s.RestartSnapshot.begin(), s.RestartSnapshot.end(), program.begin()));
  EXPECT_EQ(rt.screen.CrtPort, 0x3D4);
  EXPECT_EQ(rt.screen.CrtStatusPort, 0x3DA);
  EXPECT_EQ(s.RandomSeed, (3 * 256 + 4) + (1 * 256 + 2));
  EXPECT_EQ(rt.messages.MessageSplit, 0x029A);
  EXPECT_EQ(rt.messages.MessageStream[69999], test::numbered_bytes(70000, 6)[69999]);
  EXPECT_EQ(rt.second_segment[0], 0x01);  // s4 = 1: high bits 00, 00, 01
  EXPECT_EQ(rt.second_segment[1], 0x01);
  EXPECT_EQ(rt.second_segment[2], 0x42);
  // The image as the quit found it: registers as start-up set them, the program at 0x0040.
  const GameImage end = test::ended_image(exit);
  EXPECT_EQ(end.reg(kA7), 0xFFEFu);
  EXPECT_EQ(end.reg(kD0), 0u);
  EXPECT_TRUE(std::equal(program.begin(), program.end(), end.bytes.begin() + 0x40));
}

TEST_F(StartUp, WithoutTheOptionTheMouseIsOff) {
  const ProgramExit exit = start(*t->rt, " C:\\DISK1.PIX C:\\DISK2.PIX");
  EXPECT_EQ(exit.status, kExitQuit) << exit.message;
  EXPECT_FALSE(t->rt->menus.MouseEnabled);
}

TEST_F(StartUp, APrefixTooLongForTheNamesIsTheDataFileFailure) {
  // Cut to its 44 characters, the first word ends with the '\': a prefix of 44.
  const std::string path = "C:\\" + std::string(40, 'd') + "\\X";
  const ProgramExit exit = start(*t->rt, " " + path + " b");
  EXPECT_EQ(exit.status, kExitFatal);
  EXPECT_NE(exit.message.find("Input file absent/corrupt."), std::string::npos);
  // An end that leaves the image as it is: start() records it as the program left it.
  EXPECT_TRUE(std::ranges::equal(exit.image, t->rt->cpu.image.bytes));
}

}  // namespace
}  // namespace ruvo
