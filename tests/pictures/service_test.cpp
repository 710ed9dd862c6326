// The picture service through picture files on mounted drives: the operations, the pointer,
// the candidate order, the disk prompt and the title picture.
#include "menus/pointer.h"
#include "picture_fixture.h"
#include "picture_pack.h"
#include "services/picture_files.h"
#include "services/picture_service.h"

namespace ruvo::test {
namespace {

// A picture of one pair repeated: two literal rows of pair 0, then zero differences.
std::vector<uint8_t> plain_picture(uint16_t height, uint8_t left = 1, uint8_t right = 2) {
  PictureSymbols p(320, height, {{left, right}});
  p.add({0});
  for (int rest = 320 * height - 1; rest > 0; rest -= 100) {
    p.add({static_cast<uint8_t>(1 + std::min(rest, 100))});
  }
  return hand_record(p.s, 2);
}

class ServiceTest : public PictureTest {
 protected:
  ServiceTest() { rt().menus.MouseEnabled = false; }

  // Packs records into DISK1.PIX / DISK2.PIX in `folder` and loads the index.
  void install(std::vector<tools::PackEntry> entries, const std::filesystem::path& folder1,
               const std::filesystem::path& folder2) {
    std::string error;
    const auto packed = tools::pack_pictures(entries, error);
    ASSERT_TRUE(packed) << error;
    std::ofstream(folder1 / "DISK1.PIX", std::ios::binary)
        .write(reinterpret_cast<const char*>(packed->file1.data()),
               static_cast<std::streamsize>(packed->file1.size()));
    std::ofstream(folder2 / "DISK2.PIX", std::ios::binary)
        .write(reinterpret_cast<const char*>(packed->file2.data()),
               static_cast<std::streamsize>(packed->file2.size()));
    ps().PictureIndex = packed->index;
  }
  void install(std::vector<tools::PackEntry> entries) {
    install(std::move(entries), folder_.path(), folder_.path());
  }
  void call(uint8_t picture, uint8_t show, uint8_t operation) {
    rt().cpu.image.set_reg_b(kD0, picture);
    rt().cpu.image.set_reg_b(kD1, show);
    rt().cpu.image.set_reg_b(kD2, operation);
    picture_service(rt());
  }
  static tools::PackEntry entry(int number, std::vector<uint8_t> record, bool in1, bool in2) {
    tools::PackEntry e;
    e.number = number;
    e.record = std::move(record);
    e.in_file1 = in1;
    e.in_file2 = in2;
    return e;
  }
};

TEST_F(ServiceTest, NewPictureOpensToThePreviousHeightOrItsOwn) {
  install({entry(0, plain_picture(101), true, false), entry(1, plain_picture(200), true, false),
           entry(2, plain_picture(50), false, true), entry(3, plain_picture(266), true, true)});
  rt().console.TextCursor = 23 * kRowBytes;  // a row the area never covers
  const uint16_t cursor = rt().console.TextCursor;
  call(0, 1, 0);
  EXPECT_EQ(scr().PictureHeight, 100);  // its own height, one less when odd
  EXPECT_EQ(row_text(23), "");         // "Thinking about picture..." came and went
  EXPECT_EQ(rt().console.TextCursor, cursor);
  call(1, 1, 0);
  EXPECT_EQ(scr().PictureHeight, 100);  // the height the area had
  EXPECT_EQ(ps().PictureLimit, 200);
  call(3, 1, 0);
  EXPECT_EQ(scr().PictureHeight, 100);
  call(0, 0, 3);  // open fully
  EXPECT_EQ(scr().PictureHeight, 266);
  call(2, 1, 0);
  EXPECT_EQ(scr().PictureHeight, 50);
}

TEST_F(ServiceTest, ClosingOperationsAndRemovingThePicture) {
  install({entry(0, plain_picture(266), true, false)});
  call(0, 1, 0);
  ASSERT_EQ(scr().PictureHeight, 266);
  call(0, 0, 2);
  EXPECT_EQ(scr().PictureHeight, 132);
  call(0, 0, 1);
  EXPECT_EQ(scr().PictureHeight, 0);
  call(0, 0, 4);  // half-way
  EXPECT_EQ(scr().PictureHeight, 132);
  call(0, 0, 1);
  call(0, 0, 3);
  EXPECT_EQ(scr().PictureHeight, 266);
  const int frames = front_end_.frames;
  call(0, 0, 3);  // already at the full height: no step
  EXPECT_EQ(front_end_.frames, frames);
  call(0, 0, 0);  // remove: closes, and nothing opens until a picture is loaded
  EXPECT_EQ(scr().PictureHeight, 0);
  EXPECT_EQ(ps().PictureLimit, 0);
  call(0, 0, 3);
  call(0, 0, 4);
  EXPECT_EQ(scr().PictureHeight, 0);
}

TEST_F(ServiceTest, SpeedStaysWithinItsLimitsAndCarryIsCleared) {
  const struct {
    uint8_t speed, operation, after;
  } cases[] = {{3, 5, 3}, {2, 5, 3}, {0, 6, 0}, {1, 6, 0}, {1, 7, 1}, {1, 200, 1}};
  for (const auto& c : cases) {
    ps().AreaSpeed = c.speed;
    rt().cpu.ccr = kFlagC | kFlagZ;
    call(0, 0, c.operation);
    EXPECT_EQ(ps().AreaSpeed, c.after) << int(c.speed) << " op " << int(c.operation);
    EXPECT_EQ(rt().cpu.ccr, kFlagZ);
  }
}

TEST_F(ServiceTest, PointerEndsOnTheBarUnlessItWasLower) {
  install({entry(0, plain_picture(100), true, false)});
  pointer_call(rt(), 4, 300, 60);
  call(0, 1, 0);
  EXPECT_EQ(rt().menus.PointerY, 14 + 100);
  EXPECT_EQ(pointer_call(rt(), 3).y, 114);
  pointer_call(rt(), 4, 300, 200);
  call(0, 0, 2);
  EXPECT_EQ(rt().menus.PointerY, 200);
  EXPECT_EQ(rt().menus.PointerX, 300);
}

TEST_F(ServiceTest, PictureInBothFilesComesFromTheLaterDriveFirst) {
  TempFolder floppy;
  machine_->drives.mount('A', floppy.path());
  install({entry(4, plain_picture(40), true, false), entry(5, plain_picture(60), false, true)},
          folder_.path(), folder_.path());
  // Both entries of picture 4 point at different records; make the file-2 half point at the
  // 60-row record by giving picture 4 the entry of picture 5 in file 2.
  std::copy_n(ps().PictureIndex.begin() + 128 + 20, 4, ps().PictureIndex.begin() + 128 + 16);
  call(4, 1, 0);
  EXPECT_EQ(ps().LastPictureHeight, 40);  // equal first letters: file 1 first
  std::filesystem::copy_file(folder_.path() / "DISK1.PIX", floppy.path() / "DISK1.PIX");
  set_path(rt().services.PicturePath1, "A:\\DISK1.PIX");
  call(4, 1, 0);
  EXPECT_EQ(ps().LastPictureHeight, 60);  // 'C' after 'A': file 2 first
}

// Neither command-line path opens: "A:\DISK2.PIX" comes before "A:\DISK1.PIX", each at its
// own file's entry, and with neither on the floppy the prompt asks for disk 2.
TEST_F(ServiceTest, PictureInBothFilesFallsBackToFloppyTwoThenOne) {
  TempFolder floppy;
  machine_->drives.mount('A', floppy.path());
  install({entry(4, plain_picture(40), true, false), entry(5, plain_picture(60), false, true)},
          floppy.path(), floppy.path());
  std::copy_n(ps().PictureIndex.begin() + 128 + 20, 4, ps().PictureIndex.begin() + 128 + 16);
  set_path(rt().services.PicturePath1, "C:\\GONE1.PIX");
  set_path(rt().services.PicturePath2, "C:\\GONE2.PIX");
  call(4, 1, 0);
  EXPECT_EQ(ps().LastPictureHeight, 60);  // file 2's record
  std::filesystem::rename(floppy.path() / "DISK2.PIX", floppy.path() / "KEPT.PIX");
  call(4, 1, 0);
  EXPECT_EQ(ps().LastPictureHeight, 40);  // file 1's record
  std::filesystem::rename(floppy.path() / "DISK1.PIX", floppy.path() / "KEPT1.PIX");
  std::string prompt;
  front_end_.on_idle = [&](Machine& m) {
    prompt = row_text(9);
    std::filesystem::rename(floppy.path() / "KEPT.PIX", floppy.path() / "DISK2.PIX");
    m.keyboard.push({' ', 0x39});
    return true;
  };
  call(4, 1, 0);
  EXPECT_EQ(prompt, "Please insert disk 2 and press a key");
  EXPECT_EQ(ps().LastPictureHeight, 60);
}

TEST_F(ServiceTest, DiskPromptWithItsDigitUntilTheFileAppears) {
  TempFolder later;
  install({entry(7, plain_picture(80), false, true)}, folder_.path(), later.path());
  machine_->keyboard.push({'x', 0x2D});  // typed before the prompt: it does not answer it
  std::string prompt;
  front_end_.on_idle = [&](Machine& m) {
    prompt = row_text(9);
    std::filesystem::copy_file(later.path() / "DISK2.PIX", folder_.path() / "DISK2.PIX");
    m.keyboard.push({0, 0x3B});  // F1: its first byte (0) answers, its scan code stays
    return true;
  };
  const uint16_t cursor = rt().console.TextCursor;
  call(7, 1, 0);
  EXPECT_EQ(prompt, "Please insert disk 2 and press a key");
  EXPECT_EQ(front_end_.idle_polls, 1);
  EXPECT_EQ(row_text(9), "");
  EXPECT_EQ(rt().console.TextCursor, cursor);
  EXPECT_EQ(scr().PictureHeight, 80);
  EXPECT_EQ(machine_->dos.direct_console_input(), 0x3B);
}

TEST_F(ServiceTest, PromptForFileOneAndNoPromptForAnAbsentPicture) {
  install({entry(8, plain_picture(20), true, false)});
  std::filesystem::rename(folder_.path() / "DISK1.PIX", folder_.path() / "KEPT.PIX");
  std::string prompt;
  front_end_.on_idle = [&](Machine& m) {
    prompt = row_text(9);
    std::filesystem::rename(folder_.path() / "KEPT.PIX", folder_.path() / "DISK1.PIX");
    m.keyboard.push({' ', 0x39});
    return true;
  };
  call(8, 1, 0);
  EXPECT_EQ(prompt, "Please insert disk 1 and press a key");
  EXPECT_EQ(scr().PictureHeight, 20);
  call(9, 1, 0);  // absent from both files, and 40 is beyond the index
  call(40, 1, 0);
  EXPECT_EQ(scr().PictureHeight, 0);
  EXPECT_EQ(ps().PictureLimit, 0);
  EXPECT_EQ(front_end_.idle_polls, 1);
}

TEST_F(ServiceTest, TitleOnTheSecondPageUntilAKeyThenCleared) {
  PictureSymbols p(320, 350, {{3, 12}, {9, 6}});
  for (int i = 0; i < 640; ++i) p.add({static_cast<uint8_t>(i % 7 == 0)});
  p.add({0});
  for (int rest = 320 * 348 - 1; rest > 0; rest -= 100)
    p.add({static_cast<uint8_t>(2 + std::min(rest, 100))});
  install({entry(30, hand_record(p.s, 3), true, true)});
  machine_->keyboard.push({'x', 0x2D});
  std::vector<uint8_t> shown;
  uint16_t start = 0;
  front_end_.on_idle = [&](Machine& m) {
    start = m.ega.start_address();
    shown = page_lines(0x8000, 0, 350);
    m.keyboard.push({' ', 0x39});
    return true;
  };
  show_title_picture(rt());
  EXPECT_EQ(start, 0x8000);
  expect_same_pixels(shown, reference_pixels(p.s, 350, ps().PairTable), "title-page");
  EXPECT_EQ(ega().start_address(), 0);
  EXPECT_FALSE(ps().TitleMode);
  EXPECT_EQ(ps().LastPictureHeight, 350);
  EXPECT_EQ(page_lines(0x8000, 0, 350), std::vector<uint8_t>(640 * 350, 0));
}

}  // namespace
}  // namespace ruvo::test
