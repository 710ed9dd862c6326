// Writing the resume file: a failure is reported with the cause of the step that failed.
#include "snapshot/resume_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

TEST(ResumeFile, AWriteThatFailsSaysWhy) {
  const test::TempFolder folder;
  fs::create_directory(folder.path() / "taken");
  const std::vector<uint8_t> bytes(64, 0x5A);
  const struct {
    fs::path target;
    const char* cause;
  } cases[] = {
      {folder.path() / "taken", "Is a directory"},
      {folder.path() / "missing" / "ruvo-resume.snapshot", "No such file or directory"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(write_file_atomically(c.target, bytes),
              "cannot write " + c.target.string() + ": " + c.cause);
  EXPECT_EQ(write_file_atomically(folder.path() / "written", bytes), "");
  EXPECT_EQ(folder.read("written"), std::string(64, 'Z'));
}

}  // namespace
}  // namespace ruvo
