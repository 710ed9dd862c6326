// Reading files from outside through read_checked: whatever the path names is answered at
// once, by a refusal that says why or by the file's bytes.
#include "machine/checked_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Puts files of many kinds before read_checked and compares the problem, the sentence and the
// bytes that come back. The helper read() turns the variant result into an Answer, so that one
// table can hold the refusals. The small limit keeps the edge cases cheap: 1000 bytes must pass
// and 1001 must not. The last test uses open_checked directly to look at the descriptor.
constexpr std::size_t kLimit = 1000;

// What read_checked answered: the bytes read, or the problem and its sentence.
struct Answer {
  std::vector<uint8_t> bytes;
  // Empty when the file was read; this, not empty bytes, tells success from refusal, since an
  // empty file also gives no bytes.
  std::optional<ReadProblem> problem;
  std::string reason;
};

Answer read(const fs::path& file, std::size_t limit = kLimit) {
  ReadResult result = read_checked(file, limit);
  // get_if gives null when the result holds bytes, so the std::get below can't throw.
  if (const ReadRefusal* refusal = std::get_if<ReadRefusal>(&result))
    return {{}, refusal->problem, refusal->reason};
  return {std::get<std::vector<uint8_t>>(result), std::nullopt, {}};
}

TEST(CheckedRead, WhatIsNotARegularFileWithinTheLimitIsRefusedAtOnce) {
  const TempFolder folder;
  const fs::path sparse = folder.path() / "sparse";
  folder.write_text("sparse", "");
  fs::resize_file(sparse, uintmax_t{1} << 30);  // a gigabyte that takes no room
  fs::create_directory(folder.path() / "folder");
  // A plain open for reading would wait here for a writer, and the test would hang.
  ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  // Followed through the link, this device never reaches an end, so it has to be refused by its
  // type and not by reading it.
  fs::create_symlink("/dev/zero", folder.path() / "zero");
  // The link itself exists but its target doesn't, and that counts as missing.
  fs::create_symlink("missing", folder.path() / "dangling");
  folder.write("just-over", std::vector<uint8_t>(kLimit + 1));

  const struct {
    const char* name;
    ReadProblem problem;
    const char* reason;
  } cases[] = {
      {"missing", ReadProblem::kMissing, "it does not exist"},
      {"dangling", ReadProblem::kMissing, "it does not exist"},
      {"folder", ReadProblem::kFolder, "it is a folder"},
      {"fifo", ReadProblem::kNotAFile, "it is a FIFO, not a regular file"},
      {"zero", ReadProblem::kNotAFile, "it is a device, not a regular file"},
      {"sparse", ReadProblem::kTooLarge, "it is too large (more than 1000 bytes)"},
      {"just-over", ReadProblem::kTooLarge, "it is too large (more than 1000 bytes)"},
  };
  for (const auto& c : cases) {
    const Answer answer = read(folder.path() / c.name);
    EXPECT_EQ(answer.problem, c.problem) << c.name;
    EXPECT_EQ(answer.reason, c.reason) << c.name;
  }
  // The reason alone names no file; message() puts the path before it.
  EXPECT_EQ(std::get<ReadRefusal>(read_checked(folder.path() / "folder", kLimit))
                .message(folder.path() / "folder"),
            "cannot read " + (folder.path() / "folder").string() + ": it is a folder");
}

TEST(CheckedRead, ARegularFileIsReadWholeUpToTheLimit) {
  const TempFolder folder;
  const std::vector<uint8_t> full = test::numbered_bytes(kLimit);
  folder.write("full", full);
  folder.write("empty", {});
  fs::create_symlink("full", folder.path() / "link");
  for (const char* name : {"full", "link"}) {
    const Answer answer = read(folder.path() / name);
    EXPECT_EQ(answer.problem, std::nullopt) << name << ": " << answer.reason;
    EXPECT_TRUE(answer.bytes == full) << name;
  }
  EXPECT_EQ(read(folder.path() / "empty").problem, std::nullopt);
  EXPECT_TRUE(read(folder.path() / "empty").bytes.empty());
}

TEST(CheckedRead, AFileLargerThanItsSizeSaidIsStillHeldToTheLimit) {
  // The kernel's files give more than their size (0) tells.
  const Answer whole = read("/proc/self/status", 1 << 20);
  ASSERT_EQ(whole.problem, std::nullopt) << whole.reason;
  EXPECT_GT(whole.bytes.size(), 100u);
  // The read above showed more than 100 bytes while the reported size is 0, so this refusal can
  // only come from counting the bytes as they arrive.
  EXPECT_EQ(read("/proc/self/status", 100).problem, ReadProblem::kTooLarge);
}

TEST(CheckedRead, TheDescriptorIsOpenForBlockingReads) {
  const TempFolder folder;
  folder.write_text("file", "contents");
  OpenResult opened = open_checked(folder.path() / "file", kLimit);
  ASSERT_TRUE(std::holds_alternative<CheckedFile>(opened));
  const CheckedFile& file = std::get<CheckedFile>(opened);
  EXPECT_EQ(file.size, 8u);
  // A failed fcntl returns -1, which has the bit set, so a closed descriptor would fail this check
  // too.
  EXPECT_EQ(fcntl(file.fd.get(), F_GETFL) & O_NONBLOCK, 0);
}

}  // namespace
}  // namespace ruvo
