// Expansion of the coded dictionary (RUVO0) from hand-built files in its format.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "startup/data_files.h"

namespace ruvo {
namespace {

// RUVO0 bytes: tree size, tree, group count, then the symbols coded with `codes`
// (a string of '0' and '1' per symbol), most significant bit first.
std::vector<uint8_t> coded_file(const std::vector<uint8_t>& tree, uint16_t groups,
                                const std::map<uint8_t, std::string>& codes,
                                const std::vector<uint8_t>& symbols) {
  std::vector<uint8_t> file(1 + tree.size());
  file[0] = static_cast<uint8_t>(tree.size());
  std::copy(tree.begin(), tree.end(), file.begin() + 1);
  file.push_back(static_cast<uint8_t>(groups >> 8));
  file.push_back(static_cast<uint8_t>(groups));
  std::string bits;
  for (uint8_t s : symbols) bits += codes.at(s);
  for (std::size_t i = 0; i < bits.size(); i += 8) {
    uint8_t byte = 0;
    for (std::size_t j = 0; j < 8; ++j) {
      byte = static_cast<uint8_t>(byte << 1 | (i + j < bits.size() && bits[i + j] == '1'));
    }
    file.push_back(byte);
  }
  return file;
}

// Node 0: 1 -> node 1, 0 -> symbol 63. Node 1: 1 -> symbol 1, 0 -> symbol 45.
const std::vector<uint8_t> kTree = {0x01, 0x80 | 63, 0x80 | 1, 0x80 | 45};
const std::map<uint8_t, std::string> kCodes = {{63, "0"}, {1, "11"}, {45, "10"}};

class ExpandDictionary : public testing::Test {
 protected:
  std::vector<uint8_t> segment = std::vector<uint8_t>(65536, 0xEE);
};

TEST_F(ExpandDictionary, EachGroupGivesThreeBytesWithTheFourthSymbolsHighBits) {
  // 45 = 0b101101: high bits 10, 11, 01. The bits of the second group start mid-byte.
  const auto file = coded_file(kTree, 2, kCodes, {1, 63, 45, 45, 45, 1, 63, 1});
  ASSERT_EQ(expand_dictionary(file, segment), 6u);
  const std::vector<uint8_t> expected = {0x81, 0xFF, 0x6D, 0x2D, 0x01, 0x7F};
  EXPECT_EQ(std::vector<uint8_t>(segment.begin(), segment.begin() + 6), expected);
  EXPECT_EQ(segment[6], 0xEE);
}

TEST_F(ExpandDictionary, ZeroGroupsWritesNothing) {
  const auto file = coded_file(kTree, 0, kCodes, {1, 1, 1, 1});
  EXPECT_EQ(expand_dictionary(file, segment), 0u);
  EXPECT_EQ(segment[0], 0xEE);
}

TEST_F(ExpandDictionary, EndsWhenTheBitsRunOutWithoutWritingAPartialGroup) {
  // 20 bits in three bytes; without the last byte the third group has two symbols.
  auto file = coded_file(kTree, 5, kCodes, {1, 1, 1, 1, 63, 63, 63, 63, 1, 1, 1, 1});
  file.pop_back();
  EXPECT_EQ(expand_dictionary(file, segment), 6u);
  EXPECT_EQ(segment[6], 0xEE);
}

TEST_F(ExpandDictionary, ALoopingTreeEndsWithItsInput) {
  // Both branches of node 0 lead back to node 0, and node 1 names a node beyond the tree.
  for (const std::vector<uint8_t>& tree :
       {std::vector<uint8_t>{0x00, 0x00}, std::vector<uint8_t>{0x01, 0x7F, 0x00, 0x00}}) {
    std::vector<uint8_t> file{static_cast<uint8_t>(tree.size())};
    file.insert(file.end(), tree.begin(), tree.end());
    file.insert(file.end(), {0xFF, 0xFF});
    file.resize(file.size() + 100, 0xA5);
    EXPECT_EQ(expand_dictionary(file, segment), 0u);
  }
}

TEST_F(ExpandDictionary, TruncatedHeadersGiveNoGroups) {
  const auto whole = coded_file(kTree, 1, kCodes, {1, 1, 1, 1});
  for (std::size_t length = 0; length < 1 + kTree.size() + 2; ++length) {
    EXPECT_EQ(expand_dictionary(std::span(whole).first(length), segment), 0u) << length;
  }
}

TEST_F(ExpandDictionary, StopsOnceMoreThan65472BytesAreWritten) {
  // One bit per symbol: 65535 groups would give 196,605 bytes.
  const std::vector<uint8_t> tree = {0x80 | 1, 0x80 | 2};
  std::vector<uint8_t> file{2, tree[0], tree[1], 0xFF, 0xFF};
  file.resize(file.size() + 65535 / 2 + 1, 0x0F);
  EXPECT_EQ(expand_dictionary(file, segment), 65475u);
}

}  // namespace
}  // namespace ruvo
