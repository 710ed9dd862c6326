// DOS files on mounted drives: path resolution, reading and writing, drives with no disk
// and the critical-error handler's retry and ignore.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "fake_front_end.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

using test::TempFolder;
using testing::FakeFrontEnd;

// Tests Dos through a Machine whose drives C and A are two temporary folders, with C current. Most
// tests pass DOS paths to the file calls and compare the outcome with the host folders; others
// remount a drive first, or let the critical-error handler do it during a call. Reading a whole
// file is folded into one string, where a failed open and a failed read give different markers, so
// a table can expect failure as plain text. It reads at most 1000 bytes, enough for the short
// contents used here.
std::string read_all(Dos& dos, std::string_view path) {
  const auto handle = dos.open(path);
  if (!handle) return "<missing>";
  std::vector<uint8_t> buffer(1000);
  const auto count = dos.read(*handle, buffer);
  dos.close(*handle);
  return count ? std::string(buffer.begin(), buffer.begin() + *count) : "<read failed>";
}

class DosFiles : public ::testing::Test {
 protected:
  DosFiles() {
    c.write_text("DISK1.PIX", "pictures");
    c.write_text("Games/Save.Gam", "saved");
    a.write_text("ruvo0", "zero");
    Drives drives;
    drives.mount('C', c.path());
    drives.mount('A', a.path());
    drives.set_current('C');
    // The drives are moved into the machine, so tests that remount one later go through
    // machine->drives.
    machine = std::make_unique<Machine>(front_end, std::move(drives), PrinterDevice{});
  }
  TempFolder c, a;
  // Declared before the machine, so it is destroyed after it; the machine keeps using the front
  // end it was given.
  FakeFrontEnd front_end;
  std::unique_ptr<Machine> machine;
};

// The files looked for in vain since the last one opened, as the host knows them: for the
// window to say what to copy where while the disk prompt waits.
TEST_F(DosFiles, FilesLookedForInVainAreNamedUntilOneOpens) {
  Dos& dos = machine->dos;
  EXPECT_FALSE(dos.open("C:\\DISK2.PIX"));
  EXPECT_FALSE(dos.open("A:\\DISK2.PIX"));
  EXPECT_FALSE(dos.open("C:\\DISK2.PIX"));  // once only
  EXPECT_FALSE(dos.open("Q:\\DISK2.PIX"));
  // The names come in the order they first failed. Q has no host folder, so its entry keeps the
  // DOS path and adds the reason.
  EXPECT_EQ(dos.missing_files(),
            (std::vector<std::string>{(c.path() / "DISK2.PIX").string(),
                                      (a.path() / "DISK2.PIX").string(),
                                      "Q:\\DISK2.PIX (no folder for its drive)"}));
  const auto handle = dos.open("c:\\disk1.pix");
  ASSERT_TRUE(handle);
  dos.close(*handle);
  // A successful open empties the list, even though the file opened is not one of those missed.
  EXPECT_TRUE(dos.missing_files().empty());
}

TEST_F(DosFiles, PathsResolveInsideTheirDriveIgnoringCase) {
  struct Case {
    const char* dos_path;
    const char* contents;
  } cases[] = {
      {"DISK1.PIX", "pictures"},
      {"disk1.pix", "pictures"},
      {"C:\\DISK1.PIX", "pictures"},
      {"c:/Disk1.Pix", "pictures"},
      {"\\DISK1.PIX", "pictures"},
      {"GAMES\\SAVE.GAM", "saved"},
      {"C:games/save.gam", "saved"},
      {"..\\..\\DISK1.PIX", "pictures"},
      {"GAMES\\..\\..\\DISK1.PIX", "pictures"},
      {"C:\\.\\GAMES\\\\SAVE.GAM", "saved"},
      {"A:RUVO0", "zero"},
      {"A:\\..\\RUVO0", "zero"},
      {"RUVO0", "<missing>"},
      {"B:\\DISK1.PIX", "<missing>"},
      {"C:\\GAMES", "<missing>"},
      {"C:\\GAMES\\", "<missing>"},
      {"", "<missing>"},
      {"C:", "<missing>"},
      {"1:\\DISK1.PIX", "<missing>"},
      {"DISK?.PIX", "<missing>"},
  };
  // For GAMES\..\..\DISK1.PIX the first .. returns to the root and the second stays there, so the
  // file is found. RUVO0 without a drive is missing because it is looked for on C and lies only on
  // A.
  for (const Case& test : cases)
    EXPECT_EQ(read_all(machine->dos, test.dos_path), test.contents) << test.dos_path;
}

TEST_F(DosFiles, DotDotNeverLeavesTheDrive) {
  c.write_text("inner/x", "");
  Drives drives;
  // D starts one level below the folder that really holds DISK1.PIX, so a path that climbed out
  // would name an existing file.
  drives.mount('D', c.path() / "inner");
  const ResolvedPath resolved = drives.resolve("D:..\\..\\DISK1.PIX");
  // No DISK1.PIX exists in inner, yet resolving succeeds: the error tells of the path, not of
  // whether the file is there.
  EXPECT_EQ(resolved.error, ResolveError::kNone);
  EXPECT_EQ(resolved.host, c.path() / "inner" / "DISK1.PIX");
}

TEST_F(DosFiles, LongHostPathsWork) {
  std::filesystem::path deep;
  // Thirty names of 60 letters with their separators make 1829 characters, far more than a DOS
  // path can hold, while the DOS side sees only E:\data.
  for (int i = 0; i < 30; ++i) deep /= std::string(60, static_cast<char>('a' + i % 26));
  c.write_text(deep / "DATA", "deep");
  machine->drives.mount('E', c.path() / deep);
  EXPECT_EQ(read_all(machine->dos, "E:\\data"), "deep");
}

TEST_F(DosFiles, CreateWriteSeekReadRenameRemove) {
  Dos& dos = machine->dos;
  const auto handle = dos.create("GAMES\\NEW.GAM");
  ASSERT_TRUE(handle);
  // DOS keeps handles 0 to 4 for the standard devices, so files start at 5.
  EXPECT_GE(*handle, 5);
  const std::string text = "0123456789";
  EXPECT_EQ(
      dos.write(*handle, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())),
      10);
  dos.close(*handle);
  EXPECT_EQ(c.read("Games/NEW.GAM"), text);  // the existing folder, the name as given

  const auto reading = dos.open("games\\new.gam");
  ASSERT_TRUE(reading);
  // The span is empty, so only the open mode can make this fail; a write of zero bytes that was
  // allowed would return a count of 0, which still tests as true.
  EXPECT_FALSE(dos.write(*reading, std::span<const uint8_t>()));  // opened for reading only
  ASSERT_TRUE(dos.seek(*reading, 7));
  std::vector<uint8_t> buffer(8, 0);
  // The file has 10 bytes and reading starts at 7, so 3 of the 8 asked for arrive.
  EXPECT_EQ(dos.read(*reading, buffer), 3);  // fewer at the end of the file
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 3), "789");
  dos.close(*reading);
  EXPECT_FALSE(dos.read(*reading, buffer));  // closed

  // Create empties an existing file; rename replaces the target.
  const auto again = dos.create("GAMES\\NEW.GAM");
  ASSERT_TRUE(again);
  dos.close(*again);
  EXPECT_EQ(c.read("Games/NEW.GAM"), "");
  EXPECT_TRUE(dos.rename("GAMES\\SAVE.GAM", "games\\new.gam"));
  // The target was emptied just above, so this text can only have come from SAVE.GAM.
  EXPECT_EQ(read_all(dos, "GAMES\\NEW.GAM"), "saved");
  EXPECT_EQ(read_all(dos, "GAMES\\SAVE.GAM"), "<missing>");
  EXPECT_FALSE(dos.rename("GAMES\\NEW.GAM", "A:\\NEW.GAM"));  // not across drives
  EXPECT_TRUE(dos.remove("GAMES\\NEW.GAM"));
  EXPECT_FALSE(dos.remove("GAMES\\NEW.GAM"));
  EXPECT_FALSE(dos.remove("GAMES"));
  // Create makes the file but not the folder it would lie in.
  EXPECT_FALSE(dos.create("NOFOLDER\\X.GAM"));
}

// A FIFO is no file: opening one fails at once, never waiting for the other end.
TEST_F(DosFiles, FifosAndDevicesAreNoFilesAndNeverBlock) {
  ASSERT_EQ(mkfifo((c.path() / "RUVO2").c_str(), 0644), 0);
  EXPECT_FALSE(machine->dos.open("RUVO2"));
  EXPECT_FALSE(machine->dos.create("RUVO2"));
  EXPECT_TRUE(std::filesystem::is_fifo(c.path() / "RUVO2"));
}

TEST_F(DosFiles, HandlesRunOutAndBadHandlesFail) {
  Dos& dos = machine->dos;
  int opened = 0;
  while (dos.open("DISK1.PIX")) ++opened;
  // The handles are left open on purpose, so the loop stops when the table is full; the five
  // standard ones are never given out.
  EXPECT_EQ(opened, kDosHandles - 5);
  std::vector<uint8_t> buffer(4);
  // Handle 0 is within the table but has no file behind it, while 999 lies outside; both must
  // fail.
  EXPECT_FALSE(dos.read(0, buffer));
  EXPECT_FALSE(dos.read(999, buffer));
  EXPECT_FALSE(dos.seek(3, 0));
  dos.close(999);  // nothing happens
}

TEST_F(DosFiles, EmptyDriveCallsTheHandlerUntilItAnswersIgnore) {
  machine->drives.mount_empty('A');
  std::vector<CriticalError> errors;
  machine->dos.set_critical_error_handler([&](const CriticalError& error) {
    errors.push_back(error);
    // The error is stored before the size is tested, so sizes 1 and 2 answer retry and 3 answers
    // ignore: three calls for one open.
    return errors.size() < 3 ? CriticalAnswer::kRetry : CriticalAnswer::kIgnore;
  });
  EXPECT_FALSE(machine->dos.open("A:\\RUVO0"));
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].code, kCriticalErrorNotReady);
  // This bit is clear for a disk drive, which is when the drive letter has a meaning.
  EXPECT_EQ(errors[0].flags & kCriticalErrorCharacterDevice, 0);
  EXPECT_EQ(errors[0].drive, 'A');
  // Without this the next error would be the fourth and be ignored at once, and create's own
  // retries would go untested.
  errors.clear();
  EXPECT_FALSE(machine->dos.create("A:\\SAVE.GAM"));
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(DosFiles, RetryFindsTheDiskTheHandlerInserted) {
  machine->drives.mount_empty('A');
  int calls = 0;
  machine->dos.set_critical_error_handler([&](const CriticalError&) {
    // The first retry finds the drive still empty and calls again; the second finds the folder
    // mounted here. The drive must therefore be looked up afresh on each retry.
    if (++calls == 2) machine->drives.mount('A', a.path());
    return CriticalAnswer::kRetry;
  });
  EXPECT_EQ(read_all(machine->dos, "A:RUVO0"), "zero");
  EXPECT_EQ(calls, 2);
}

TEST_F(DosFiles, WithoutAHandlerAnEmptyDriveFailsAtOnce) {
  machine->drives.mount_empty('A');
  EXPECT_FALSE(machine->dos.open("A:\\RUVO0"));
}

TEST_F(DosFiles, TextAndTime) {
  std::FILE* out = std::tmpfile();
  machine->dos.set_console_output(out);
  machine->dos.print_text("Input file absent/corrupt.\r\r$ never shown");
  // A stream that was just written must be repositioned before it is read, and the text starts at
  // the beginning.
  std::rewind(out);
  char text[64] = {};
  // The sentence has 26 characters and the two carriage returns make 28; the $ ends the string and
  // is not printed.
  EXPECT_EQ(std::fread(text, 1, sizeof text - 1, out), 28u);
  EXPECT_STREQ(text, "Input file absent/corrupt.\r\r");
  std::fclose(out);
  machine->dos.set_fixed_time(DosTime{12, 34, 56, 78});
  const DosTime time = machine->dos.time_of_day();
  EXPECT_EQ(time.hours, 12);
  EXPECT_EQ(time.hundredths, 78);
}

}  // namespace
}  // namespace ruvo
