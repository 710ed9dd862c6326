// Where the data files are looked for: the first picture file's directory as a prefix.
#include "startup/data_files.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ruvo {
namespace {

struct PrefixCase {
  std::string picture_path1;
  std::string prefix;  // expected in front of every name
  bool accepted = true;
};
void PrintTo(const PrefixCase& c, std::ostream* out) {
  *out << '"' << c.picture_path1 << '"';
}

class PrefixDataFileNames : public testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixDataFileNames, PutsTheDirectoryInFrontOfEachName) {
  const PrefixCase& c = GetParam();
  StartupState s;
  EXPECT_EQ(prefix_data_file_names(s.DataFileNames, c.picture_path1), c.accepted);
  for (int k = 0; k < kDataFileCount; ++k) {
    EXPECT_EQ(field_text(s.DataFileNames[k]), c.prefix + "RUVO" + std::to_string(k));
  }
}

const std::string k43 = std::string(42, 'd') + "\\";
const std::string k44 = std::string(43, 'd') + "\\";

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefixDataFileNames,
    testing::Values(PrefixCase{"C:\\GAME\\DISK1.PIX", "C:\\GAME\\"},
                    PrefixCase{"A:DISK1.PIX", "A:"}, PrefixCase{"pics\\disk1.pix", "pics\\"},
                    PrefixCase{"C:\\DISK1.PIX", "C:\\"},
                    // The first character is never examined.
                    PrefixCase{"\\DISK1.PIX", ""}, PrefixCase{":", ""}, PrefixCase{"DISK1.PIX", ""},
                    PrefixCase{"", ""},
                    // The last separator counts; a forward slash is no separator.
                    PrefixCase{"a\\b:c\\x", "a\\b:c\\"}, PrefixCase{"a/b/x", ""},
                    // 43 characters still fit the 54-byte fields; 44 are refused.
                    PrefixCase{k43 + "DISK1.PIX", k43}, PrefixCase{k44, "", false}));

TEST(PrefixDataFileNames, MovesTheWholeNamePartAndItsNul) {
  StartupState s;
  s.DataFileNames[0] = fixed_text<kDataFileNameSize>("ABCDEFGHIJ");  // the longest name
  ASSERT_TRUE(prefix_data_file_names(s.DataFileNames, k43 + "X"));
  EXPECT_EQ(field_text(s.DataFileNames[0]), k43 + "ABCDEFGHIJ");
}

}  // namespace
}  // namespace ruvo
