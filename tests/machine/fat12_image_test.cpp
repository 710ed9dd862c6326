// FAT12 floppy images made by mtools: files found as DOS finds them, the boot sector's
// refusals, images without a BPB read by their media byte and size, broken cluster chains
// as read errors, and the images as DOS drives.
#include "machine/fat12_image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "fake_front_end.h"
#include "floppy_images.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

using test::TempFolder;
using Status = Fat12Read::Status;

using test::read_bytes;

// The image of good bytes (refused bytes throw, which fails the test).
Fat12Image parsed(std::vector<uint8_t> bytes) {
  return std::get<Fat12Image>(Fat12Image::from_bytes(std::move(bytes)));
}

std::string text_of(const Fat12Read& read) {
  return std::string(read.contents.begin(), read.contents.end());
}

// A 1.44 MB image (one sector a cluster) whose root holds BIG.PIX, three clusters long and
// the first file copied, so its chain is clusters 2, 3 and 4; and GAMES\Small.Txt.
class Floppy : public ::testing::Test {
 protected:
  Floppy() {
    big = test::numbered_bytes(1300);
    const auto big_file = folder.write("BIG.PIX", big);
    const auto small_file = folder.write_text("Small.Txt", "small");
    const auto image = folder.path() / "disk.img";
    EXPECT_TRUE(test::make_floppy(image, 1440, {big_file}));
    EXPECT_EQ(
        std::system(("mmd -i " + test::shell_quoted(image) + " ::GAMES && mcopy -i " +
                     test::shell_quoted(image) + " " + test::shell_quoted(small_file) + " ::GAMES")
                        .c_str()),
        0);
    bytes = read_bytes(image);
  }
  // Entry `cluster` of both FATs (each 9 sectors, after the boot sector).
  void set_fat(uint16_t cluster, uint16_t value) {
    for (size_t fat = 512; fat < 512 + 2 * 9 * 512; fat += 9 * 512) {
      uint8_t* at = &bytes[fat + cluster + cluster / 2];
      if (cluster & 1) {
        at[0] = static_cast<uint8_t>((at[0] & 0x0F) | (value << 4));
        at[1] = static_cast<uint8_t>(value >> 4);
      } else {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>((at[1] & 0xF0) | (value >> 8));
      }
    }
  }
  TempFolder folder;
  std::vector<uint8_t> big, bytes;
};

TEST_F(Floppy, FilesAreFoundAsDosFindsThem) {
  const Fat12Image image = parsed(bytes);
  const Fat12Read read = image.read_file({"big.pix"});
  ASSERT_EQ(read.status, Status::kFound);
  EXPECT_EQ(read.contents, big);
  struct Case {
    std::vector<std::string> names;
    Status status;
  } cases[] = {
      {{"BIG.PIX"}, Status::kFound},
      {{"Big.Pixel"}, Status::kFound},  // cut to 8.3 as DOS cuts it
      {{"games", "SMALL.TXT"}, Status::kFound},
      {{"GAMES", "small.txt"}, Status::kFound},
      {{"BIG"}, Status::kNotFound},
      {{"GAMES"}, Status::kNotFound},  // a folder is no file
      {{"BIG.PIX", "SMALL.TXT"}, Status::kNotFound},
      {{"NONE", "SMALL.TXT"}, Status::kNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(image.read_file(c.names).status, c.status) << c.names[0];
  EXPECT_EQ(text_of(image.read_file({"GAMES", "SMALL.TXT"})), "small");
}

// Refused where neither the BPB nor a standard geometry describes the image: here one sector
// longer than any floppy, so the BPB alone counts.
TEST_F(Floppy, BootSectorsThatDescribeNoFat12FloppyAreRefused) {
  bytes.resize(bytes.size() + 512);
  struct Case {
    size_t offset;
    uint8_t value;
    const char* problem;
  } cases[] = {
      {12, 0x04, "512 bytes"},              // 1024-byte sectors
      {13, 3, "power of two"},              // sectors per cluster
      {14, 0, "reserved"},                  // no reserved sector
      {16, 3, "one or two FATs"},           //
      {17, 7, "whole sectors"},             // root entries
      {21, 0x12, "media descriptor"},       //
      {22, 0, "FAT is empty"},              //
      {22, 1, "FAT is too small"},          // a one-sector FAT for 2847 clusters
      {20, 0x0C, "larger than the image"},  // 3136 sectors
      {512, 0xF8, "media byte"},            // the FAT's first byte
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> broken = bytes;
    broken[c.offset] = c.value;
    auto image = Fat12Image::from_bytes(broken);
    ASSERT_TRUE(std::holds_alternative<std::string>(image)) << c.problem;
    EXPECT_NE(std::get<std::string>(image).find(c.problem), std::string::npos)
        << std::get<std::string>(image);
  }
  std::vector<uint8_t> no_jump = bytes;  // the BPB is read without the jump before it
  no_jump[0] = no_jump[1] = no_jump[2] = 0;
  EXPECT_EQ(parsed(no_jump).read_file({"BIG.PIX"}).contents, big);
  EXPECT_TRUE(std::holds_alternative<std::string>(Fat12Image::from_bytes({})));
  bytes.resize(bytes.size() - 2 * 512);  // the last sector cut off
  EXPECT_TRUE(std::holds_alternative<std::string>(Fat12Image::from_bytes(bytes)));
}

// What is named as an image is opened without blocking and must be a regular file of a
// floppy's size at most: a FIFO with no writer, a folder or a device is refused at once.
TEST(FloppyFile, WhatIsNoImageFileIsRefusedAtOnce) {
  test::TempFolder folder;
  const std::filesystem::path fifo = folder.path() / "fifo.img";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder.path() / "folder.img");
  const std::filesystem::path huge = folder.path() / "huge.img";
  { std::ofstream(huge) << ""; }
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);  // sparse: it costs nothing
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {fifo, "not a regular file"},
      {folder.path() / "folder.img", "folder"},
      {"/dev/zero", "not a regular file"},
      {huge, "larger than a 2.88 MB floppy"},
      {folder.path() / "none.img", "does not exist"},
  };
  for (const auto& [file, problem] : cases) {
    const auto image = Fat12Image::load(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(image)) << file;
    EXPECT_NE(std::get<std::string>(image).find(problem), std::string::npos)
        << file << ": " << std::get<std::string>(image);
  }
}

// Images of every standard size whose boot sector holds no BPB (and no jump), as DOS 1
// formatted them, are read by the FAT's media byte and their size; with the media byte of
// another size they are refused.
TEST(FloppyWithoutBpb, IsReadByItsMediaByteAndSize) {
  TempFolder folder;
  const std::vector<uint8_t> contents = test::numbered_bytes(3000);
  const auto file = folder.write("DATA.BIN", contents);
  for (const int kilobytes : {160, 180, 320, 360, 720, 1200, 1440}) {
    const auto path = folder.path() / ("disk" + std::to_string(kilobytes) + ".img");
    ASSERT_TRUE(test::make_floppy(path, kilobytes, {file})) << kilobytes;
    std::vector<uint8_t> bytes = read_bytes(path);
    std::fill(bytes.begin(), bytes.begin() + 62, uint8_t{0});
    const Fat12Read read = parsed(bytes).read_file({"DATA.BIN"});
    EXPECT_EQ(read.status, Status::kFound) << kilobytes;
    EXPECT_EQ(read.contents, contents) << kilobytes;

    bytes[512] = kilobytes == 1440 ? 0xF9 : 0xF0;  // another floppy's media byte
    const auto refused = Fat12Image::from_bytes(bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << kilobytes;
    EXPECT_NE(std::get<std::string>(refused).find("match no floppy"), std::string::npos)
        << std::get<std::string>(refused);
  }
}

TEST_F(Floppy, BrokenClusterChainsAreReadErrors) {
  struct Case {
    uint16_t cluster, value;
    const char* fault;
  } cases[] = {
      {3, 3, "a cluster that points at itself"},
      {3, 2, "a loop back to the start"},
      {3, 0x000, "a free cluster inside the chain"},
      {3, 0xFF7, "a bad cluster"},
      {3, 0xB22, "a cluster beyond the disk"},
      {3, 0xFFF, "an end before the file's size"},
      {2, 0xFF8, "an end mark of another value, as early"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> good = bytes;
    set_fat(c.cluster, c.value);
    const Fat12Read read = parsed(bytes).read_file({"BIG.PIX"});
    EXPECT_EQ(read.status, Status::kReadError) << c.fault;
    EXPECT_TRUE(read.contents.empty());
    bytes = good;
  }
  // The folder's own chain broken: the file inside cannot be read either.
  const Fat12Read before = parsed(bytes).read_file({"GAMES", "SMALL.TXT"});
  ASSERT_EQ(before.status, Status::kFound);
  set_fat(5, 5);  // GAMES is the second entry made: cluster 5
  EXPECT_EQ(parsed(bytes).read_file({"GAMES", "SMALL.TXT"}).status, Status::kReadError);
}

// Two disks in drive A: open reads from the disk in the drive, a disk without the file
// fails the open and says so, a changed disk is read next, and nothing is written.
TEST_F(Floppy, ImageDrivesServeDos) {
  std::vector<uint8_t> second = bytes;
  set_fat(3, 3);  // the first disk's BIG.PIX cannot be read
  std::vector<DiskImage> disks;
  disks.push_back({"one.img", parsed(bytes)});
  disks.push_back({"two.img", parsed(second)});
  Drives drives;
  drives.mount('C', folder.path());
  drives.mount_images('A', std::move(disks));
  drives.set_current('C');
  testing::FakeFrontEnd front_end;
  Machine machine(front_end, std::move(drives), PrinterDevice{});
  Dos& dos = machine.dos;

  EXPECT_FALSE(dos.open("A:\\NONE"));
  EXPECT_TRUE(machine.drives.mount_of('A').disk_failed);
  const auto small = dos.open("A:\\GAMES\\SMALL.TXT");
  ASSERT_TRUE(small);
  EXPECT_FALSE(machine.drives.mount_of('A').disk_failed);
  std::vector<uint8_t> buffer(10);
  ASSERT_TRUE(dos.seek(*small, 2));
  EXPECT_EQ(dos.read(*small, buffer), 3);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 3), "all");
  EXPECT_FALSE(dos.write(*small, buffer));
  dos.close(*small);
  EXPECT_FALSE(dos.create("A:\\SAVE.GAM"));
  EXPECT_FALSE(dos.remove("A:\\BIG.PIX"));
  EXPECT_FALSE(dos.rename("A:\\BIG.PIX", "A:\\OTHER.PIX"));

  // The unreadable file is a drive failure; a retry after the disk changed reads the other.
  std::vector<CriticalError> errors;
  dos.set_critical_error_handler([&](const CriticalError& error) {
    errors.push_back(error);
    if (errors.size() == 2) machine.drives.change_disk('A');
    return CriticalAnswer::kRetry;
  });
  const auto big_file = dos.open("A:BIG.PIX");
  ASSERT_TRUE(big_file);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].drive, 'A');
  EXPECT_EQ(errors[0].code, kCriticalErrorReadFault);
  EXPECT_EQ(errors[0].flags, 0);
  EXPECT_EQ(machine.drives.mount_of('A').inserted, 1u);
  std::vector<uint8_t> read_back(2000);
  EXPECT_EQ(dos.read(*big_file, read_back), big.size());
  read_back.resize(big.size());
  EXPECT_EQ(read_back, big);
  machine.drives.change_disk('A');  // after the last disk, the first again
  EXPECT_EQ(machine.drives.mount_of('A').inserted, 0u);
  dos.set_critical_error_handler([](const CriticalError&) { return CriticalAnswer::kIgnore; });
  EXPECT_FALSE(dos.open("A:BIG.PIX"));

  // The key that answers a prompt after the failed open changes the disk; a key the line
  // editor takes does not, nor one after a successful open.
  const auto key_taken_at = [&](Awaited what) {
    const AwaitingPlayer awaiting(machine, what);
    machine.keyboard.push({'x', 0x2D});
    EXPECT_EQ(dos.direct_console_input(), 'x');
  };
  key_taken_at(Awaited::kLine);
  EXPECT_EQ(machine.drives.mount_of('A').inserted, 0u);
  key_taken_at(Awaited::kKey);
  EXPECT_EQ(machine.drives.mount_of('A').inserted, 1u);
  key_taken_at(Awaited::kKey);
  EXPECT_EQ(machine.drives.mount_of('A').inserted, 1u);
}

}  // namespace
}  // namespace ruvo
