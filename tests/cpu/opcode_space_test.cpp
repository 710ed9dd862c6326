// What each of the 65,536 opcode words decodes to, against digests recorded per high byte: its
// reference handler (named by the first word that shares it), its decoded operation (its kind,
// width, classes and pairing, not its place in the list) with the entry's fields, and its
// disassembly. A difference names the high byte and prints its words as they decode now.
#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <string>

#include "cpu/decoded.h"
#include "cpu/decoded_operation.h"
#include "cpu/disassembler.h"
#include "cpu/opcode_table.h"

namespace ruvo {
namespace {

constexpr uint16_t kAt = 0x1000;
// The words after the opcode: displacements, index words, immediates and register lists of
// both signs.
constexpr std::array<uint16_t, 4> kFollowing = {0x8A31, 0x7FF2, 0x0103, 0xF0E4};
constexpr CallParameters kCalls = {
    .CallCommonTarget = 0x2000, .CallThreshold = 0x0400, .CallTableBase = 0x7000};

// A decoded operation's kind by name, so that the lines do not depend on the kinds' order.
const char* kind_name(OperationKind kind) {
  using K = OperationKind;
  switch (kind) {
    case K::Generic:
      return "generic";
    case K::NoOperation:
      return "nop";
    case K::Moveq:
      return "moveq";
    case K::Ext:
      return "ext";
    case K::Bra:
      return "bra";
    case K::Bsr:
      return "bsr";
    case K::Rts:
      return "rts";
    case K::CompactCall:
      return "call";
    case K::QuickToAddress:
      return "quick-to-address";
    case K::Bcc:
      return "bcc";
    case K::Dbcc:
      return "dbcc";
    case K::Shift:
      return "shift";
    case K::Move:
      return "move";
    case K::ToRegister:
      return "to-register";
    case K::ToMemory:
      return "to-memory";
    case K::Immediate:
      return "immediate";
    case K::Quick:
      return "quick";
    case K::Clear:
      return "clear";
    case K::Test:
      return "test";
    case K::Lea:
      return "lea";
  }
  return "?";
}

// The line of one opcode word: where its handler first appears, its decoded entry, its
// disassembly.
std::string describe(GameImage& image, uint16_t opcode, uint16_t first_with_handler) {
  image.write16(kAt, opcode);
  DecodedEntry e{};
  const DecodedOperation& op = kDecodedOperations.at[decode_instruction(image, kAt, e)];
  const Disassembly d = disassemble(image, kAt, kCalls);
  char line[400];
  std::snprintf(line, sizeof line,
                "%04x handler=%04x op=%s,%d,%d,%d,%d,%d next=%04x target=%04x value=%08x reg=%u,%u "
                "index=%u,%u "
                "ext=%04x,%04x aux=%u mask=%016" PRIx64
                " | %s len=%u flow=%d target=%d:%04x "
                "call=%d operands=%u",
                opcode, first_with_handler, kind_name(op.kind), op.width, op.first, op.second,
                static_cast<int>(op.pairing), op.condition, e.next, e.target, e.value, e.reg[0],
                e.reg[1], e.index[0], e.index[1], e.ext[0], e.ext[1], e.aux, e.mask, d.text.data(),
                d.length, static_cast<int>(d.flow), d.target_known, d.target, d.compact_call,
                d.operand_count);
  std::string s = line;
  for (unsigned i = 0; i < d.operand_count; ++i) {
    const DecodedOperand& o = d.operands[i];
    std::snprintf(line, sizeof line, " [%u %u %u %d %08x]", o.mode, o.reg, o.width, o.destination,
                  o.extension);
    s += line;
  }
  return s + "\n";
}

uint64_t fnv1a(uint64_t hash, const std::string& text) {
  for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
  return hash;
}

// The digest of each high byte's 256 lines.
constexpr std::array<uint64_t, 256> kDigests = {
#include "opcode_space_digests.inc"
};

TEST(OpcodeSpace, EveryWordDecodesAsRecorded) {
  static GameImage image;
  for (unsigned i = 0; i < kFollowing.size(); ++i) {
    image.write16(static_cast<uint16_t>(kAt + 2 + 2 * i), kFollowing[i]);
  }
  std::map<Handler, uint16_t> first;
  for (uint32_t opcode = 0; opcode <= 0xFFFF; ++opcode) {
    first.emplace(kOpcodeTable[opcode], static_cast<uint16_t>(opcode));
  }
  for (unsigned high = 0; high < 256; ++high) {
    std::string lines;
    for (unsigned low = 0; low < 256; ++low) {
      const auto opcode = static_cast<uint16_t>(high << 8 | low);
      lines += describe(image, opcode, first.at(kOpcodeTable[opcode]));
    }
    const uint64_t digest = fnv1a(0xCBF29CE484222325ull, lines);
    if (digest != kDigests[high]) {
      ADD_FAILURE() << std::hex << "high byte 0x" << high << " decodes otherwise (digest 0x"
                    << digest << "):\n"
                    << lines;
      return;
    }
  }
}

}  // namespace
}  // namespace ruvo
