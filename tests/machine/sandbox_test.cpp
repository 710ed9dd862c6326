// A DOS path never leaves its drive's folder, symbolic links included; links that stay inside
// work, and the mounted folder may itself be a link. Real links in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "fake_front_end.h"
#include "machine/beneath.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using testing::FakeFrontEnd;

std::span<const uint8_t> bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// drive/ is mounted as C; outside/ lies beside it; links in drive/ lead in and out.
class Sandbox : public ::testing::Test {
 protected:
  // A relative link target is resolved from the folder holding the link: ../FILE in sub/ leads to
  // drive/FILE and stays inside, while ../outside/SECRET in drive/ climbs out.
  Sandbox() {
    top.write_text("outside/SECRET", "secret");
    top.write_text("drive/FILE", "inside");
    top.write_text("drive/sub/DEEP", "deep");
    fs::create_symlink(top.path() / "outside/SECRET", drive() / "ABSOLUTE.LNK");
    fs::create_symlink("../outside/SECRET", drive() / "CLIMBING.LNK");
    // outside/NEW does not exist, so a create that followed this link would make it there, which
    // the count of outside entries would show.
    fs::create_symlink(top.path() / "outside/NEW", drive() / "DANGLING.LNK");
    fs::create_symlink(top.path() / "outside", drive() / "OUTDIR");
    fs::create_symlink("FILE", drive() / "INSIDE.LNK");
    fs::create_symlink("../FILE", drive() / "sub/UP.LNK");
    fs::create_symlink("sub", drive() / "SUBLINK");
    Drives drives;
    drives.mount('C', drive());
    machine = std::make_unique<Machine>(front_end, std::move(drives), PrinterDevice{});
  }
  fs::path drive() const { return top.path() / "drive"; }
  // Gives the file's contents, or the marker <refused> when the open fails. A read that fails
  // after a good open gives an empty string, so the two cases stay apart.
  std::string read(std::string_view dos_path) {
    const auto handle = machine->dos.open(dos_path);
    if (!handle) return "<refused>";
    std::vector<uint8_t> buffer(100);
    const auto count = machine->dos.read(*handle, buffer);
    machine->dos.close(*handle);
    return std::string(buffer.begin(), buffer.begin() + count.value_or(0));
  }
  // True says only that the create succeeded; what was written is checked on the host side by the
  // test that needs it.
  bool create(std::string_view dos_path) {
    const auto handle = machine->dos.create(dos_path);
    if (!handle) return false;
    machine->dos.write(*handle, bytes("written"));
    machine->dos.close(*handle);
    return true;
  }
  // Everything outside the drive, as it stood at the start.
  void expect_outside_untouched() {
    EXPECT_EQ(top.read("outside/SECRET"), "secret");
    // SECRET is the only entry, so a stray NEW, NEW.GAM or STOLEN would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(top.path() / "outside"), {}), 1);
  }

  // Members are destroyed in reverse order: the machine goes first, while the front end it calls
  // and the folder it has mounted still exist.
  TempFolder top;
  FakeFrontEnd front_end;
  std::unique_ptr<Machine> machine;
};

TEST_F(Sandbox, LinksInsideAreFollowedLinksOutsideRefused) {
  const struct {
    const char* dos_path;
    const char* contents;
  } cases[] = {
      {"INSIDE.LNK", "inside"},      {"SUB\\UP.LNK", "inside"},     {"SUBLINK\\DEEP", "deep"},
      {"ABSOLUTE.LNK", "<refused>"}, {"CLIMBING.LNK", "<refused>"}, {"OUTDIR\\SECRET", "<refused>"},
      {"DANGLING.LNK", "<refused>"},
  };
  for (const auto& test : cases) EXPECT_EQ(read(test.dos_path), test.contents) << test.dos_path;
  for (const char* path : {"ABSOLUTE.LNK", "CLIMBING.LNK", "DANGLING.LNK", "OUTDIR\\NEW.GAM"})
    EXPECT_FALSE(create(path)) << path;
  // Removing or renaming the link is refused too, although the host would change only the link and
  // not its target.
  EXPECT_FALSE(machine->dos.remove("ABSOLUTE.LNK"));
  EXPECT_FALSE(machine->dos.rename("CLIMBING.LNK", "MINE"));
  EXPECT_FALSE(machine->dos.rename("FILE", "OUTDIR\\STOLEN"));
  expect_outside_untouched();
  // Had the outside folder been searched for a matching name, the result would end in SECRET as it
  // is spelled there; the lower-case spelling coming back unchanged shows that it was not.
  EXPECT_EQ(machine->drives.resolve("OUTDIR\\secret").host, drive() / "OUTDIR" / "secret")
      << "the names outside are not even listed";
}

TEST_F(Sandbox, AReplacementReplacesTheLinkNotTheFileItLeadsTo) {
  for (const char* link : {"ABSOLUTE.LNK", "DANGLING.LNK"}) {
    // Unlike create, which refuses these same links, a replacement takes over the link's own name,
    // so where the link leads does not matter.
    const auto handle = machine->dos.create_replacement(link);
    ASSERT_TRUE(handle) << link;
    machine->dos.write(*handle, bytes("saved"));
    ASSERT_TRUE(machine->dos.close_replacement(*handle, true)) << link;
    EXPECT_FALSE(fs::is_symlink(drive() / link)) << link;
    EXPECT_EQ(top.read(fs::path("drive") / link), "saved") << link;
  }
  // Only the last name may be a link that leads out; a folder on the way there that leads out is
  // still refused.
  EXPECT_FALSE(machine->dos.create_replacement("OUTDIR\\NEW.GAM"));
  expect_outside_untouched();
}

TEST_F(Sandbox, TheMountedFolderMayBeALink) {
  fs::create_symlink(drive(), top.path() / "mounted");
  // The limit is where the mounted link leads, so D: reaches the same files as C: and refuses the
  // same links.
  machine->drives.mount('D', top.path() / "mounted");
  EXPECT_EQ(read("D:FILE"), "inside");
  EXPECT_TRUE(create("D:MADE"));
  EXPECT_EQ(top.read("drive/MADE"), "written");
  EXPECT_EQ(read("D:ABSOLUTE.LNK"), "<refused>");
}

// The kernel's resolution and the checked one where the kernel has none agree.
TEST_F(Sandbox, BothWaysOfOpeningBeneathAgree) {
  const struct {
    const char* relative;
    int flags;
    bool opens;
  } cases[] = {
      {"FILE", O_RDONLY, true},
      {"INSIDE.LNK", O_RDONLY, true},
      {"sub/UP.LNK", O_RDONLY, true},
      {"SUBLINK/DEEP", O_RDONLY, true},
      {"", O_RDONLY | O_DIRECTORY, true},
      {"NEWFILE", O_WRONLY | O_CREAT, true},
      {"ABSOLUTE.LNK", O_RDONLY, false},
      {"CLIMBING.LNK", O_RDONLY, false},
      {"OUTDIR/SECRET", O_RDONLY, false},
      {"DANGLING.LNK", O_WRONLY | O_CREAT, false},
      {"OUTDIR/NEW", O_WRONLY | O_CREAT, false},
  };
  // Both functions run on the same tree in turn. NEWFILE is created by the first call and merely
  // opened by the second, which O_CREAT without O_EXCL allows; the empty path opens the mounted
  // folder itself.
  for (const auto& test : cases) {
    EXPECT_EQ(static_cast<bool>(open_beneath(drive(), test.relative, test.flags, 0644)), test.opens)
        << "kernel: " << test.relative;
    EXPECT_EQ(static_cast<bool>(open_beneath_checked(drive(), test.relative, test.flags, 0644)),
              test.opens)
        << "checked: " << test.relative;
  }
  expect_outside_untouched();
}

}  // namespace
}  // namespace ruvo
