// The packer: the manifest, the two picture files and the index the run-time reads.
#include <gtest/gtest.h>

#include "picture_pack.h"

namespace ruvo::tools {
namespace {

// Five lines of input give three entries: the comment line and the blank line yield none, and
// leading or doubled spaces and a trailing comment do no harm.
TEST(Manifest, ReadsEntriesAndNamesTheBadLine) {
  std::string error;
  const auto entries = parse_manifest(
      "# title first\n30 title.rec both\n\n 0  harbour.rec 1  # the harbour\n1 /abs/light.rec 2\n",
      "recs", error);
  ASSERT_TRUE(entries) << error;
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].number, 30);
  EXPECT_TRUE((*entries)[0].in_file1 && (*entries)[0].in_file2);
  // A relative record name is joined to the folder argument, while an absolute one, as in the
  // third entry, stays unchanged.
  EXPECT_EQ((*entries)[1].record_file, std::filesystem::path("recs") / "harbour.rec");
  EXPECT_TRUE((*entries)[1].in_file1 && !(*entries)[1].in_file2);
  EXPECT_EQ((*entries)[2].record_file, std::filesystem::path("/abs/light.rec"));

  const std::pair<const char*, const char*> bad[] = {
      {"1 a.rec 1\n32 b.rec 1\n", "line 2: picture number '32' is not 0-31"},
      {"1 a.rec 3\n", "line 1: '3' is not 1, 2 or both"},
      {"1 a.rec\n", "line 1: expected NUMBER FILE.rec 1|2|both"},
      {"1 a.rec 1 extra\n", "line 1: expected NUMBER FILE.rec 1|2|both"},
      {"x a.rec 1\n", "line 1: picture number 'x' is not 0-31"},
      {"4 a.rec 1\n4 b.rec 2\n", "line 2: picture 4 is listed twice"},
  };
  for (const auto& [text, message] : bad) {
    // The same string serves every case, so each failing call must replace the message left by the
    // one before.
    EXPECT_FALSE(parse_manifest(text, ".", error)) << text;
    EXPECT_EQ(error, message);
  }
}

TEST(Pack, IndexHoldsLittleEndianOffsetsAndMarksAbsentPictures) {
  // Given as 5, 2, 9 but laid out by ascending number. Each record is filled with its own number,
  // so a byte read back identifies its picture.
  std::vector<PackEntry> entries(3);
  entries[0] = {5, {}, true, true, std::vector<uint8_t>(300, 5)};
  entries[1] = {2, {}, true, false, std::vector<uint8_t>(70000, 2)};
  entries[2] = {9, {}, false, true, std::vector<uint8_t>(10, 9)};
  std::string error;
  const auto packed = pack_pictures(entries, error);
  ASSERT_TRUE(packed) << error;
  // File 1: picture 2 at 0, picture 5 at 70,000; file 2: picture 5 at 0, picture 9 at 300.
  EXPECT_EQ(packed->file1.size(), 70300u);
  EXPECT_EQ(packed->file2.size(), 310u);
  // Four bytes per picture; the second file's 32 entries start at 4 x 32 = 128.
  const auto entry = [&](int at) {
    return std::vector<uint8_t>(packed->index.begin() + at, packed->index.begin() + at + 4);
  };
  EXPECT_EQ(entry(4 * 2), (std::vector<uint8_t>{0, 0, 0, 0}));
  // 0x011170 = 70,000, an offset too large for 16 bits.
  EXPECT_EQ(entry(4 * 5), (std::vector<uint8_t>{0x70, 0x11, 0x01, 0}));
  EXPECT_EQ(entry(128 + 4 * 5), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(entry(128 + 4 * 9), (std::vector<uint8_t>{44, 1, 0, 0}));
  // For an absent picture only the highest offset byte is checked.
  EXPECT_EQ(entry(128 + 4 * 2)[3], 0xFF);
  EXPECT_EQ(entry(4 * 9)[3], 0xFF);
  EXPECT_EQ(entry(4 * 0)[3], 0xFF);
  EXPECT_EQ(packed->file1[70000], 5);
  EXPECT_EQ(packed->file2[300], 9);
}

}  // namespace
}  // namespace ruvo::tools
