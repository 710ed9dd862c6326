// Files replaced in one step (AtomicFile) and the outputs the player names (write_output_file):
// the old contents stay until the new ones are complete, and nothing else is removed.
#include "machine/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "machine/output_file.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Runs AtomicFile and write_output_file on real files in a temporary folder and judges them by
// file contents and by the folder's listing. The AtomicFile tests create a file for a target,
// write to it, then commit it, discard it or let it go out of scope. Comparing the whole sorted
// listing catches a lost target and a stray temporary file alike. The last test gives
// write_output_file links, devices, a FIFO and a folder as targets.
std::span<const uint8_t> bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The iterator's order is unspecified, so the names are sorted before tests compare them. Names
// that begin with a dot are listed too, which is how temporary files show up.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, TheTargetChangesOnlyAtTheCommit) {
  TempFolder folder;
  folder.write_text("GAME.GAM", "old");
  std::optional<AtomicFile> file = AtomicFile::create(folder.path() / "GAME.GAM");
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->write(bytes("new contents")));
  EXPECT_EQ(folder.read("GAME.GAM"), "old");
  const std::vector<std::string> during = entries(folder.path());
  ASSERT_EQ(during.size(), 2u);
  // The temporary file sits beside its target, and '.' sorts before 'G', so it is the first of the
  // two names.
  EXPECT_TRUE(during[0].starts_with(".GAME.GAM.ruvo-")) << during[0];
  ASSERT_TRUE(file->commit());
  EXPECT_EQ(folder.read("GAME.GAM"), "new contents");
  EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"GAME.GAM"});
}

TEST(AtomicFile, AnUncommittedFileLeavesNothingBehind) {
  TempFolder folder;
  folder.write_text("GAME.GAM", "old");
  {
    std::optional<AtomicFile> file = AtomicFile::create(folder.path() / "GAME.GAM");
    ASSERT_TRUE(file);
    file->write(bytes("half"));
    // The moved-from optional still holds an AtomicFile, so two destructors run at the closing
    // brace, and the half-written file must be gone after them.
    std::optional<AtomicFile> moved = std::move(file);  // the moved-from one removes nothing
  }
  std::optional<AtomicFile> discarded = AtomicFile::create(folder.path() / "NEW.GAM");
  ASSERT_TRUE(discarded);
  // This object lives until the test ends, so the listing below shows that discard itself removed
  // the temporary file, not the destructor.
  discarded->discard();
  EXPECT_FALSE(discarded->commit());
  EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"GAME.GAM"});
  EXPECT_EQ(folder.read("GAME.GAM"), "old");
}

TEST(AtomicFile, OnlyFilesAndLinksAreReplaced) {
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0644), 0);
  fs::create_directory(folder.path() / "folder");
  for (const char* name : {"fifo", "folder"}) {
    std::optional<AtomicFile> file = AtomicFile::create(folder.path() / name);
    // Creating succeeds even for a target that can't be replaced; the refusal comes at the commit.
    // Each pass then destroys its file, so the final listing holds just the two targets.
    ASSERT_TRUE(file) << name;
    EXPECT_FALSE(file->commit()) << name;
  }
  EXPECT_TRUE(fs::is_fifo(folder.path() / "fifo"));
  EXPECT_TRUE(fs::is_directory(folder.path() / "folder"));
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"fifo", "folder"}));
}

// What a killed write left goes; every name that only looks like it stays.
TEST(AtomicFile, LeftoversOfAKilledWriteAreRemovedAndNothingElse) {
  TempFolder folder;
  const std::vector<std::string> kept = {
      "ruvo-resume.snapshot",
      ".ruvo-resume.snapshot.ruvo-abc12",    // one letter short
      ".ruvo-resume.snapshot.ruvo-abc1234",  // one too many
      ".ruvo-resume.snapshot.ruvo-ABC123",   // not the letters it uses
      ".other.snapshot.ruvo-abc123",         // another target's
      ".ruvo-resume.snapshot.ruvo-link00",   // a link
      ".ruvo-resume.snapshot.ruvo-fold00",   // a folder
  };
  for (const std::string& name : kept) {
    // These two names fit the pattern of a leftover, six lower-case letters or digits at the end,
    // so only their being a link and a folder keeps them.
    if (name.ends_with("link00"))
      fs::create_symlink("ruvo-resume.snapshot", folder.path() / name);
    else if (name.ends_with("fold00"))
      fs::create_directory(folder.path() / name);
    else
      folder.write_text(name, "x");
  }
  folder.write_text(".ruvo-resume.snapshot.ruvo-k1ll3d", "half");
  folder.write_text(".ruvo-resume.snapshot.ruvo-zz9zz9", "half");
  AtomicFile::remove_leftovers(folder.path() / "ruvo-resume.snapshot");
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(folder.path()), expected);
}

TEST(OutputFile, FilesAreReplacedThroughLinksDevicesWrittenDirectly) {
  TempFolder folder;
  folder.write_text("real.txt", "old");
  // The link's target is relative to the link's own folder, so the write has to land in real.txt
  // there.
  fs::create_symlink("real.txt", folder.path() / "link.txt");
  ASSERT_TRUE(write_output_file(folder.path() / "link.txt", bytes("new")));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link.txt"));
  EXPECT_EQ(folder.read("real.txt"), "new");
  ASSERT_TRUE(write_output_file(folder.path() / "fresh.txt", bytes("fresh")));
  EXPECT_EQ(folder.read("fresh.txt"), "fresh");

  EXPECT_TRUE(write_output_file("/dev/null", bytes("gone")));
  EXPECT_FALSE(write_output_file("/dev/full", bytes("full")));
  // The caller can learn why a write failed from errno, here the full device's error, so nothing
  // may overwrite it before the return.
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_TRUE(fs::exists("/dev/full"));

  // A FIFO nobody reads fails at once instead of waiting, and stays.
  ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0644), 0);
  EXPECT_FALSE(write_output_file(folder.path() / "fifo", bytes("x")));
  EXPECT_TRUE(fs::is_fifo(folder.path() / "fifo"));
  EXPECT_FALSE(write_output_file(folder.path(), bytes("x")));
  // Neither the successful writes nor the refused ones left a temporary file behind.
  EXPECT_EQ(entries(folder.path()),
            (std::vector<std::string>{"fifo", "fresh.txt", "link.txt", "real.txt"}));
}

}  // namespace
}  // namespace ruvo
