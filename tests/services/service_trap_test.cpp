// The service trap and the simple services, through the processor where the trap is the path.
#include <gtest/gtest.h>

#include "ended_image.h"
#include "message_builder.h"
#include "service_fixture.h"
#include "services/services.h"

namespace ruvo::testing {
namespace {

using Services = ServiceTest;

// The low byte 0xE9 picks the service and the high byte makes no difference. The service copies a
// word from the second segment at A1 to the image at A0, up to and including the byte with its top
// bit set, and moves both low words on by the 3 bytes copied.
TEST_F(Services, EveryTrapHighByteRunsTheSameService) {
  for (const uint16_t trap : {0xA0E9, 0xA1E9, 0xACE9, 0xADE9, 0xAEE9, 0xAFE9}) {
    SCOPED_TRACE(trap);
    // The pass before ended in quit_game, which clears image memory, so the registers, the word
    // and the program are set up again.
    rt().cpu.reset_registers();
    const uint8_t word[] = {'o', 'a', 0xEB};
    std::copy(std::begin(word), std::end(word), rt().second_segment.begin() + 0x100);
    image().set_reg(kA1, 0xABCD0100);
    image().set_reg(kA0, 0x12342000);
    load_program({static_cast<uint8_t>(trap >> 8), static_cast<uint8_t>(trap), 0xA0, 0xED});
    const ProgramExit exit = run_program();
    EXPECT_EQ(exit.status, kExitQuit);
    // The results are read from the image recorded in the exit, because the live one has been
    // cleared by the time run_program returns.
    const GameImage end = test::ended_image(exit);
    EXPECT_EQ(end.read8(0x2000), 'o');
    EXPECT_EQ(end.read8(0x2002), 0xEB);
    EXPECT_EQ(end.reg(kA1), 0xABCD0103u);
    EXPECT_EQ(end.reg(kA0), 0x12342003u);
  }
}

TEST_F(Services, UnknownServiceNumbersEndTheProgramAsAFault) {
  for (const uint16_t trap : {0xA001, 0xA0E3, 0xAF80}) {
    SCOPED_TRACE(trap);
    rt().cpu.reset_registers();
    // A quit trap follows the unknown one, so if the unknown number were passed over, the run
    // would end with kExitQuit instead of the fault. The PC in the message is already past the
    // two-byte trap word.
    load_program({static_cast<uint8_t>(trap >> 8), static_cast<uint8_t>(trap), 0xA0, 0xED});
    const ProgramExit exit = run_program();
    EXPECT_EQ(exit.status, kExitFatal);
    EXPECT_EQ(exit.message,
              "Frivolous fish detected.\nprocessor fault: a trap that names no service at PC "
              "0x0042; run with --trace-last 50 to see the last instructions");
    EXPECT_TRUE(exit.on_screen);
  }
}

TEST_F(Services, NextInputCharIsServiceTwentyEight) {
  load_program({0xA0, 0x00, 0xA0, 0xED});
  // The scriptless front end throws this exit as soon as the player is awaited, so the quit trap
  // after it is not reached.
  EXPECT_EQ(run_program().status, kExitInputEnded);  // it waited for the player
}

TEST_F(Services, ReturnsThroughSubroutines) {
  load_program_file(SUBROUTINES_PROGRAM);
  const ProgramExit exit = run_program();
  ASSERT_EQ(exit.status, kExitQuit);
  const GameImage end = test::ended_image(exit);
  // The program does its own checking and leaves the findings in registers, so these lines only
  // read them: D7 and D4 must still be 0 and D1 to D3 must each be 1.
  EXPECT_EQ(end.reg(kD7), 0u) << "a flag was wrong";
  EXPECT_EQ(end.reg(kD1), 1u);
  EXPECT_EQ(end.reg(kD2), 1u);
  EXPECT_EQ(end.reg(kD3), 1u);
  EXPECT_EQ(end.reg(kD4), 0u) << "drop_return went back to the caller";
  EXPECT_EQ(end.reg(kA7), 0xFFEFu);
}

TEST_F(Services, QuitRecordsTheImageThenClearsIt) {
  image().write8(0x5000, 0x77);
  // This byte near the top of the image must outlive the clearing, while the one at 0x5000 must
  // not.
  image().write8(0xFFC0, 0x66);
  rt().services.SavedVideoMode = 3;
  try {
    call(0xA0ED);
    // Reached only if the service comes back, since quit_game leaves by throwing ProgramExit.
    FAIL() << "quit_game returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitQuit);
    EXPECT_EQ(test::ended_image(exit).read8(0x5000), 0x77);
  }
  EXPECT_EQ(image().read8(0x5000), 0);
  EXPECT_EQ(image().read8(0xFFC0), 0x66);
  EXPECT_EQ(machine_->bios.get_video_mode(), 3);
}

TEST_F(Services, FlagServicesChangeOnlyZ) {
  struct Case {
    uint16_t trap;
    uint8_t ccr_in, ccr_out;
  };
  // Z is bit 0x04. 0xA0E7 sets it, 0x0B to 0x0F, and 0xA0E8 clears it, 0x1F to 0x1B; the other two
  // cases find Z already as wanted and must change nothing.
  for (const Case c : {Case{0xA0E7, 0x0B, 0x0F}, Case{0xA0E7, 0x04, 0x04}, Case{0xA0E8, 0x1F, 0x1B},
                       Case{0xA0E8, 0x00, 0x00}}) {
    rt().cpu.ccr = c.ccr_in;
    call(c.trap);
    EXPECT_EQ(rt().cpu.ccr, c.ccr_out) << std::hex << c.trap;
  }
}

TEST_F(Services, RandomNumbers) {
  // Seed 0 leads back to itself: t is 41, or 0x0029, whose high byte is 0, so the result is 0x29
  // and the next seed is 0 again. That is why three calls can expect the same number.
  rt().services.RandomSeed = 0;
  for (int i = 0; i < 3; ++i) {
    image().set_reg(kD0, 0x11223344);
    call(0xA0F7);
    EXPECT_EQ(image().reg(kD0), 0x11223329u);  // 41, the rest of D0 untouched
  }
  // Bound 1 always gives 0; bound 10 is the generator's byte modulo 10; bound 0 gives the
  // byte itself (it would otherwise never end).
  for (const uint8_t bound : {1, 10, 0, 255}) {
    for (uint16_t seed : {0x0000, 0x1234, 0xBEEF}) {
      rt().services.RandomSeed = seed;
      // next_random changes its argument, so the expectation runs on a copy and leaves the
      // service's own seed alone.
      uint16_t expected_seed = seed;
      const uint8_t byte = next_random(expected_seed);
      // The bound goes in as the low byte of D1 and the result comes back in its place. With seed
      // 0x1234 the generator's byte is 0x1B, or 27, so bound 10 gives 7 and D1 becomes 0xAABBCC07.
      image().set_reg(kD1, 0xAABBCC00 | bound);
      rt().cpu.ccr = 0x15;
      call(0xA0F6);
      const uint8_t expected = bound == 0 ? byte : static_cast<uint8_t>(byte % bound);
      EXPECT_EQ(image().reg(kD1), 0xAABBCC00u | expected) << int(bound) << " " << seed;
      EXPECT_EQ(rt().services.RandomSeed, expected_seed);
      EXPECT_EQ(rt().cpu.ccr, 0x15);
    }
  }
}

// Multiplying by 257 adds the seed to itself shifted up by eight bits. In 16 bits that is 0x3400 +
// 0x1234 = 0x4634, and adding 41 gives the 0x465D used below.
TEST_F(Services, GeneratorFollowsItsFormula) {
  uint16_t seed = 0x1234;
  // t = 257 * 0x1234 + 41 = 0x465D (mod 65,536): result 0x5D ^ 0x46, seed (0x46 ^ 0x12) : 0x46.
  EXPECT_EQ(next_random(seed), 0x5D ^ 0x46);
  EXPECT_EQ(seed, 0x5446);
}

TEST_F(Services, SkipServices) {
  const uint8_t strings[] = {0, 'a', 0, 'b', 0};
  std::copy(std::begin(strings), std::end(strings), image().bytes.begin() + 0x3000);
  image().set_reg(kA1, 0x77773000);
  // The empty string at 0x3000 counts as one, and "a" with its zero is the second, so A1 moves on
  // by 3. This service leaves its count in D0, whereas the two below count theirs down to 0.
  image().set_reg_w(kD0, 2);
  call(0xA0F1);
  EXPECT_EQ(image().reg(kA1), 0x77773003u);  // at 'b'
  EXPECT_EQ(image().reg_w(kD0), 2);
  image().set_reg_w(kD0, 0);
  call(0xA0F1);
  EXPECT_EQ(image().reg_w(kA1), 0x3003);

  const uint8_t words[] = {0xC1, 'b', 0xE3, 'd', 'e', 0xE6};  // "a", "bc", "def"
  std::copy(std::begin(words), std::end(words), rt().second_segment.begin() + 0x40);
  image().set_reg_w(kA1, 0x40);
  image().set_reg_w(kD2, 2);
  call(0xA0FB);
  EXPECT_EQ(image().reg_w(kA1), 0x43);
  EXPECT_EQ(image().reg_w(kD2), 0);
  call(0xA0FB);  // a count of 0 steps over nothing
  EXPECT_EQ(image().reg_w(kA1), 0x43);

  // 0xA0FC steps through both lists by the same count: three words in the second segment take 1 +
  // 2 + 3 = 6 bytes, and three strings in the image take 1 + 2 + 2 = 5.
  image().set_reg_w(kA0, 0x40);
  image().set_reg_w(kA1, 0x3000);
  image().set_reg_w(kD0, 3);
  call(0xA0FC);
  EXPECT_EQ(image().reg_w(kA0), 0x46);
  EXPECT_EQ(image().reg_w(kA1), 0x3005);
  EXPECT_EQ(image().reg_w(kD0), 0);
}

TEST_F(Services, WordsThatNeverEndStopAfterOneRound) {
  image().set_reg_w(kA1, 0x10);
  image().set_reg_w(kD2, 1);
  // With nothing to stop at, the walk goes round the segment back to its start, so A1 is
  // unchanged. Without that limit the call would not return.
  call(0xA0FB);  // the segment is all zero: no byte ends a word
  EXPECT_EQ(image().reg_w(kA1), 0x10);
}

TEST_F(Services, DictionaryBytesAndTables) {
  image().set_reg(kA1, 0xFFFF1234);
  image().set_reg(kD1, 0x555555AB);
  call(0xA0EB);
  EXPECT_EQ(rt().second_segment[0x1234], 0xAB);
  // D1 is cleared so that 0xAB can only come from the segment. A1 is not set again, so this also
  // shows that the write did not move it.
  image().set_reg(kD1, 0);
  call(0xA0EC);
  EXPECT_EQ(image().reg(kD1), 0xABu);

  image().set_reg(kA0, 0x11112000);
  image().set_reg(kA3, 0x00000400);
  image().set_reg(kD7, 0x00000100);
  image().set_reg(kA5, 0x00008000);
  // One call hands over four addresses and limits, taking the low words of A0, A3, D7 and A5; the
  // upper half of A0 is dropped.
  call(0xA0FD);
  EXPECT_EQ(rt().services.ObjectTableBase, 0x2000);
  EXPECT_EQ(rt().cpu.calls.CallCommonTarget, 0x0400);
  EXPECT_EQ(rt().cpu.calls.CallThreshold, 0x0100);
  EXPECT_EQ(rt().cpu.calls.CallTableBase, 0x8000);
}

TEST_F(Services, RestartCopiesTheSnapshotBack) {
  rt().services.RestartSnapshot.fill(0x5A);
  image().set_reg(kD0, 0x12345678);
  image().write8(0x4040, 0x99);
  rt().cpu.pc = 0x1000;
  call(0xA0EE);
  // The snapshot covers 0x0040 to 0x403F. Both ends are checked, and so is the first byte past it,
  // which keeps its value; the registers and the PC are not reset either.
  EXPECT_EQ(image().read8(0x0040), 0x5A);
  EXPECT_EQ(image().read8(0x403F), 0x5A);
  EXPECT_EQ(image().read8(0x4040), 0x99);
  EXPECT_EQ(image().reg(kD0), 0x12345678u);
  EXPECT_EQ(rt().cpu.pc, 0x1000);
}

TEST_F(Services, PrinterEchoSwitch) {
  image().set_reg_b(kD0, 0);
  // The failure is planted before switching off, to show that only switching on looks at it,
  // answers 0xFF, leaves the echo off and clears the flag. The same request then succeeds.
  rt().services.PrinterFailed = true;
  call(0xA0EF);
  EXPECT_EQ(image().reg_b(kD7), 0);
  EXPECT_FALSE(rt().console.PrinterEcho);
  EXPECT_TRUE(rt().services.PrinterFailed) << "switching off does not touch the printer";

  image().set_reg_b(kD0, 1);
  call(0xA0EF);  // the failure reported before is taken, once
  EXPECT_EQ(image().reg_b(kD7), 0xFF);
  EXPECT_FALSE(rt().console.PrinterEcho);
  EXPECT_FALSE(rt().services.PrinterFailed);
  call(0xA0EF);
  EXPECT_EQ(image().reg_b(kD7), 0);
  EXPECT_TRUE(rt().console.PrinterEcho);
}

TEST_F(Services, DictionaryWordsReachTheGameText) {
  const uint8_t words[] = {'p', 'i', 'c', 'k', '_', 'u', 'p' | 0x80, 'l', 'a', 'm', 'p' | 0x80};
  std::copy(std::begin(words), std::end(words), rt().second_segment.begin() + 0x200);
  rt().console.PrinterEcho = true;
  image().set_reg_w(kA1, 0x200);
  image().set_reg_b(kD1, 0);
  call(0xA0EA);
  // The word ends at the byte with its top bit set, 7 bytes on, and A1 is left at the next word.
  // The second 0xA0EA relies on this to print "lamp" without a new address.
  EXPECT_EQ(image().reg_w(kA1), 0x207);
  image().set_reg_b(kD1, ' ');
  image().set_reg_b(kD2, 0);
  image().set_reg_b(kD3, 0);
  call(0xA0F3);
  image().set_reg_b(kD1, 0);
  call(0xA0EA);
  image().set_reg_b(kD1, '^');
  call(0xA0F3);
  const auto printed = read_bytes(folder() / "printer.txt");
  // The underscore is printed as a space, the character sent between the words gives the second
  // one, and the '^' comes out as the space at the end.
  EXPECT_EQ(std::string(printed.begin(), printed.end()), "pick up lamp ");
}

TEST_F(Services, MessagesReachTheGameText) {
  // The messages of programs/messages.txt, built by the message builder into RUVO2 and RUVO3.
  const auto built = tools::build_messages(
      [] {
        std::ifstream in(PRINT_MESSAGES_SOURCE);
        return std::string(std::istreambuf_iterator<char>(in), {});
      }(),
      "messages.txt");
  std::copy(built.table.begin(), built.table.end(), rt().messages.MessageTable.begin());
  // The built table carries the split at 0x100, high byte first, so 0x12 and 0x34 there would mean
  // 0x1234. It has to be taken out before the next line clears those two bytes.
  rt().messages.MessageSplit = static_cast<uint16_t>(built.table[0x100] << 8 | built.table[0x101]);
  rt().messages.MessageTable[0x100] = rt().messages.MessageTable[0x101] = 0;
  std::copy(built.stream.begin(), built.stream.end(), rt().messages.MessageStream.begin());
  load_program_file(PRINT_MESSAGE_PROGRAM);
  const ProgramExit exit = run_program();
  ASSERT_EQ(exit.status, kExitQuit);
  EXPECT_EQ(test::ended_image(exit).reg(kD5), 1u) << "message 1 paused";
  EXPECT_EQ(test::ended_image(exit).reg(kD6), 1u) << "the resume ended";
  const auto printed = read_bytes(folder() / "printer.txt");
  // The CR that ends the line is drawn, and echoed, as a space in column 79.
  EXPECT_EQ(std::string(printed.begin(), printed.end()),
            "The door opens. A cold wind blows in. Two apples fall. ");
}

}  // namespace
}  // namespace ruvo::testing
