// The build's own plumbing: an assembled program reaches the image.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

TEST(Smoke, AssembledProgramHasExpectedEncoding) {
  std::ifstream in(QUIT_PROGRAM, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0x70);
  EXPECT_EQ(bytes[1], 0x05);
  EXPECT_EQ(bytes[2], 0xA0);
  EXPECT_EQ(bytes[3], 0xED);
}
