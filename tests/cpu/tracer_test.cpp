// The disassembler's names and the tracer's lines.
#include "cpu/tracer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cpu/disassembler.h"
#include "cpu_test_support.h"

namespace ruvo::testing {
namespace {

// Each row gets a fresh image, so no words from a longer row are left behind a shorter one. The
// length counts extension words: one opcode with two of them gives 6.
TEST(Disassembler, NamesLengthsAndFlow) {
  struct Row {
    std::vector<uint16_t> words;
    const char* text;
    uint16_t length;
    Flow flow;
  };
  // Branch offsets count from 0x1002, the word after the opcode: dbf's 0xFFFC is -4 and gives
  // 0x0ffe, bne.s adds 6 for 0x1008. The two movem masks name the same registers in opposite bit
  // orders: d0 is bit 15 when predecrementing, bit 0 when postincrementing.
  const Row rows[] = {
      {{0x7005}, "moveq #5,d0", 2, Flow::Next},
      {{0x3218}, "move.w (a0)+,d1", 2, Flow::Next},
      {{0x2B68, 0x0010, 0xFFFC}, "move.l 16(a0),-4(a5)", 6, Flow::Next},
      {{0x0C40, 0x0005}, "cmpi.w #0x5,d0", 4, Flow::Next},
      {{0x023C, 0x00FB}, "andi #0xfb,ccr", 4, Flow::Next},
      {{0x48E7, 0xC080}, "movem.l d0-d1/a0,-(a7)", 4, Flow::Next},
      {{0x4CDF, 0x0103}, "movem.l (a7)+,d0-d1/a0", 4, Flow::Next},
      {{0x51C8, 0xFFFC}, "dbf d0,0x0ffe", 4, Flow::Branch},
      {{0x6606}, "bne.s 0x1008", 2, Flow::Branch},
      {{0x6100, 0x0100}, "bsr.w 0x1102", 4, Flow::Call},
      {{0x4E75}, "rts", 2, Flow::Return},
      {{0x4EB8, 0x2000}, "jsr 0x2000.w", 4, Flow::Call},
      {{0x4AFC}, "nop", 2, Flow::Next},
      {{0xE3D0}, "lsl.w (a0)", 2, Flow::Next},
      {{0xE548}, "lsl.w #2,d0", 2, Flow::Next},
      {{0xA0F8}, "trap.print_message", 2, Flow::Next},
      {{0xA0ED}, "trap.quit_game", 2, Flow::Stop},
      {{0xA0E5}, "trap.return_true", 2, Flow::Return},
      {{0xA001}, "trap.none #0x01", 2, Flow::Stop},
      {{0xA300}, "c.rts", 2, Flow::Return},
      {{0xA650}, "c.tst.w (a0)", 2, Flow::Next},
      {{0xF123}, "call #0x123", 2, Flow::Call},
      {{0xF923}, "jump #0x123", 2, Flow::Jump},
      {{0x303D}, "move.w <mode 7 register 5>,d0", 2, Flow::Stop},
  };
  for (const Row& row : rows) {
    GameImage image;
    for (size_t i = 0; i < row.words.size(); ++i) {
      image.write16(static_cast<uint16_t>(0x1000 + 2 * i), row.words[i]);
    }
    const Disassembly d = disassemble(image, 0x1000, {});
    EXPECT_STREQ(d.text.data(), row.text);
    EXPECT_EQ(d.length, row.length) << row.text;
    EXPECT_EQ(d.flow, row.flow) << row.text;
  }
}

// The call number is the word's low 11 bits. 0x7FF is above CallThreshold and reads the table's
// first word: 0x8000 + 0x0010 gives 0x8010. 0xF800 has number 0 and goes to CallCommonTarget, as a
// Call, although bit 11 makes 0xF923 a jump in the test above.
TEST(Disassembler, CompactCallTargetsFromTheCallTable) {
  GameImage image;
  image.write16(0x8000, 0x0010);
  image.write16(0x1000, 0xF7FF);
  const CallParameters calls{
      .CallCommonTarget = 0x4444, .CallThreshold = 0x100, .CallTableBase = 0x8000};
  Disassembly d = disassemble(image, 0x1000, calls);
  EXPECT_STREQ(d.text.data(), "call #0x7ff -> 0x8010");
  EXPECT_TRUE(d.target_known);
  EXPECT_EQ(d.target, 0x8010);
  image.write16(0x1000, 0xF800);
  d = disassemble(image, 0x1000, calls);
  EXPECT_EQ(d.flow, Flow::Call);
  EXPECT_EQ(d.target, 0x4444);
}

// Reads back through the stream that was written, which must be repositioned between the two.
// Strings keep their newline; a line over 255 characters would come back in pieces.
std::vector<std::string> lines_of(std::FILE* f) {
  std::rewind(f);
  std::vector<std::string> lines;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, f)) lines.emplace_back(buffer);
  return lines;
}

TEST(Tracer, WritesEveryInstructionAndKeepsTheLast) {
  TestCpu t;
  const uint16_t program[] = {0x7005, 0x5340, 0x4E71, 0xA0ED};  // moveq, subq.w #1,d0, nop, quit
  for (size_t i = 0; i < 4; ++i)
    t.cpu.image.write16(static_cast<uint16_t>(0x40 + 2 * i), program[i]);
  std::FILE* out = std::tmpfile();
  std::FILE* last = std::tmpfile();
  ASSERT_TRUE(out && last);
  Tracer tracer(out, 2);
  // The quit trap leaves run_traced as an exception, yet its own line must already be written:
  // four instructions, four lines.
  EXPECT_THROW(run_traced(t.cpu, tracer), QuitTrap);
  const std::vector<std::string> all = lines_of(out);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].rfind("0040  7005", 0), 0u) << all[0];
  EXPECT_NE(all[0].find("moveq #5,d0"), std::string::npos);
  EXPECT_NE(all[0].find("d0=00000005"), std::string::npos);
  EXPECT_NE(all[1].find("d0=00000004"), std::string::npos);
  // 5 - 1 leaves 4, neither zero nor negative and without borrow or overflow, so all five flags
  // print as dashes.
  EXPECT_NE(all[1].find("[-----]"), std::string::npos);
  EXPECT_EQ(all[2].find("d0="), std::string::npos);
  EXPECT_NE(all[3].find("trap.quit_game"), std::string::npos);
  tracer.write_last(last);
  const std::vector<std::string> kept = lines_of(last);
  // The ring has room for two lines, so the nop and the quit remain, oldest first.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], all[2]);
  EXPECT_EQ(kept[1], all[3]);
  std::fclose(out);
  std::fclose(last);
}

}  // namespace
}  // namespace ruvo::testing

namespace ruvo::testing {
namespace {

TEST(Tracer, AHugeRingIsCut) {
  // The largest size_t: a ring of that length could not be allocated, so the constructor must
  // settle for less.
  Tracer tracer(nullptr, ~std::size_t{0});
  std::FILE* last = std::tmpfile();
  ASSERT_TRUE(last);
  tracer.write_last(last);  // nothing kept yet
  EXPECT_EQ(std::ftell(last), 0);
  std::fclose(last);
}

}  // namespace
}  // namespace ruvo::testing
