// Loading the data files from a real folder through our DOS: maxima, short files, the split
// read of RUVO3, the message split, and the failure for each missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "services/program_end.h"
#include "startup/data_files.h"
#include "temp_folder.h"
#include "test_runtime.h"

namespace ruvo {
namespace {

// Loads data files from a temporary folder mounted as drive C and checks which bytes reach the
// program's tables, its image and the message stream. Each test writes a file, calls one loader
// and compares the target with what it wrote; areas filled with 0xEE first show where the loader
// stopped. The last tests write no file and expect a ProgramExit instead.
Drives folder_as_drive_c(const std::filesystem::path& folder) {
  Drives drives;
  drives.mount('C', folder);
  // The data file names carry no drive until a prefix is put in front, so they resolve on the
  // current drive.
  drives.set_current('C');
  return drives;
}

// The order of the members matters: the folder must exist before its path is mounted, and rt
// refers into t.
class Loading : public testing::Test {
 protected:
  test::TempFolder folder;
  test::TestRuntime t{folder_as_drive_c(folder.path())};
  Program& rt = *t.rt;
};

// The range must hold at least from + count elements, as nothing here checks it.
template <typename Range>
std::vector<uint8_t> bytes_of(const Range& range, std::size_t from, std::size_t count) {
  return std::vector<uint8_t>(range.begin() + from, range.begin() + from + count);
}

TEST_F(Loading, ShortFilesLeaveTheRestAndLongFilesStopAtTheirMaximum) {
  rt.pictures.PictureIndex.fill(0xEE);
  folder.write("RUVO4", test::numbered_bytes(10));
  load_picture_index(rt);
  EXPECT_EQ(bytes_of(rt.pictures.PictureIndex, 0, 10), test::numbered_bytes(10));
  EXPECT_EQ(rt.pictures.PictureIndex[10], 0xEE);

  // Of these 300 bytes the last 44 are left unread, since the index takes 256.
  folder.write("RUVO4", test::numbered_bytes(300, 1));
  load_picture_index(rt);
  EXPECT_EQ(bytes_of(rt.pictures.PictureIndex, 0, 256), test::numbered_bytes(256, 1));

  // RUVO1 fills the image from 0x0040 to its end and never touches the registers.
  rt.cpu.image.bytes.fill(0xEE);
  // 0x40 + 65472 = 65536, so the last 4528 of the 70000 bytes have no room.
  folder.write("RUVO1", test::numbered_bytes(70000, 2));
  load_game_program(rt);
  EXPECT_EQ(bytes_of(rt.cpu.image.bytes, 0x40, 65472), test::numbered_bytes(65472, 2));
  EXPECT_TRUE(std::all_of(rt.cpu.image.bytes.begin(), rt.cpu.image.bytes.begin() + 0x40,
                          [](uint8_t b) { return b == 0xEE; }));
}

// The coded bytes land at 0x40, where load_game_program puts RUVO1, so a dictionary loaded after
// the program would overwrite it.
TEST_F(Loading, CodedDictionaryIsReadUpToItsMaximumOverTheProgramArea) {
  rt.cpu.image.bytes.fill(0xEE);
  folder.write("RUVO0", test::numbered_bytes(9000, 3));
  load_dictionary(rt);
  EXPECT_EQ(bytes_of(rt.cpu.image.bytes, 0x40, kCodedDictionaryMax),
            test::numbered_bytes(kCodedDictionaryMax, 3));
  EXPECT_EQ(rt.cpu.image.bytes[0x40 + kCodedDictionaryMax], 0xEE);
}

// The split is stored high byte first at 0x100: 0x12, 0x34 give 0x1234. Loading also clears those
// two bytes in the table, so the expected copy is cleared before the comparison.
TEST_F(Loading, MessageTableGivesUpItsSplitWord) {
  std::vector<uint8_t> table = test::numbered_bytes(kMessageTableMax);
  table[0x100] = 0x12;
  table[0x101] = 0x34;
  folder.write("RUVO2", table);
  load_message_table(rt);
  EXPECT_EQ(rt.messages.MessageSplit, 0x1234);
  table[0x100] = table[0x101] = 0;
  EXPECT_EQ(bytes_of(rt.messages.MessageTable, 0, kMessageTableMax), table);
}

TEST_F(Loading, MessageStreamIsReadInTwoParts) {
  struct Case {
    std::size_t file_size, bytes_read;
  };
  for (const Case c :
       {Case{70000, 70000}, Case{65520, 65520}, Case{100, 100}, Case{80000, 78000}}) {
    // Without a new fill, the 100-byte case would still find bytes of the longer files before it
    // and fail the check of the rest.
    rt.messages.MessageStream.fill(0xEE);
    const std::vector<uint8_t> file = test::numbered_bytes(c.file_size, 4);
    folder.write("RUVO3", file);
    load_message_stream(rt);
    const auto& stream = rt.messages.MessageStream;
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + c.bytes_read, stream.begin()))
        << c.file_size;
    EXPECT_TRUE(std::all_of(stream.begin() + c.bytes_read, stream.end(), [](uint8_t b) {
      return b == 0xEE;
    })) << c.file_size;
  }
}

TEST_F(Loading, TheNamesCarryTheFirstPicturesDirectory) {
  std::filesystem::create_directory(folder.path() / "Game");
  // The host name is in mixed and lower case, the DOS path in capitals, and the file must still be
  // found.
  folder.write("Game/ruvo4", test::numbered_bytes(4));
  ASSERT_TRUE(prefix_data_file_names(rt.startup.DataFileNames, "C:\\GAME\\DISK1.PIX"));
  load_picture_index(rt);
  EXPECT_EQ(bytes_of(rt.pictures.PictureIndex, 0, 4), test::numbered_bytes(4));
}

// The name serves both as the file expected in the message and as the test's suffix, so it may
// hold only characters that GoogleTest accepts there.
struct MissingCase {
  const char* name;
  std::function<void(Program&)> load;
};
void PrintTo(const MissingCase& c, std::ostream* out) {
  *out << c.name;
}

class MissingFile : public Loading, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingFile, EndsTheProgramWithTheMessageAndTheHostPath) {
  std::FILE* console = std::tmpfile();
  t.machine->dos.set_console_output(console);
  rt.services.SavedVideoMode = 0x03;
  // A mode other than the saved one, so that finding 3 afterwards proves the exit restored it.
  t.machine->bios.set_video_mode(0x10);
  try {
    GetParam().load(rt);
    FAIL() << "no exit";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitFatal);
    EXPECT_NE(exit.message.find("Input file absent/corrupt."), std::string::npos);
    // The message names the file by its path on the host, not by its DOS name on drive C.
    EXPECT_NE(exit.message.find((folder.path() / GetParam().name).string()), std::string::npos)
        << exit.message;
  }
  EXPECT_EQ(t.machine->bios.get_video_mode(), 0x03);
  std::rewind(console);
  char text[64] = {};
  const std::size_t length = std::fread(text, 1, sizeof text - 1, console);
  EXPECT_EQ(std::string(text, length), "Input file absent/corrupt.\r\r");
  std::fclose(console);
}

INSTANTIATE_TEST_SUITE_P(EachFile, MissingFile,
                         testing::Values(MissingCase{"RUVO4", load_picture_index},
                                         MissingCase{"RUVO2", load_message_table},
                                         MissingCase{"RUVO0", load_dictionary},
                                         MissingCase{"RUVO1", load_game_program},
                                         MissingCase{"RUVO3", load_message_stream}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruvo
