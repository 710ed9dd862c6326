// Screenshots, screen text read back from the planes, and the line stream made of both.
#include "frontends/capture/screen_capture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "app/screen_glyphs.h"
#include "fake_front_end.h"
#include "frontends/capture/line_stream.h"
#include "frontends/capture/status_line.h"
#include "full_disk.h"
#include "screen/font.h"
#include "screen_text.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

void draw_text(Ega& ega, uint16_t page, int row, int column, std::string_view text, bool inverted) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto glyph = font_glyph(static_cast<uint8_t>(text[i]));
    for (int line = 0; line < kGlyphHeight; ++line) {
      const auto offset = static_cast<uint16_t>(page + (row * kGlyphHeight + line) * kBytesPerLine +
                                                column + static_cast<int>(i));
      ega.write(offset, inverted ? static_cast<uint8_t>(~glyph[line]) : glyph[line]);
    }
  }
}

TEST(ScreenText, ReadsNormalAndInvertedGlyphsOfTheShownPage) {
  Ega ega;
  draw_text(ega, 0x8000, 0, 2, "Score: 10", false);
  draw_text(ega, 0x8000, 24, 0, "<MORE> ", true);
  draw_text(ega, 0x0000, 5, 0, "hidden page", false);
  ega.write(0x8000 + 3 * kGlyphHeight * kBytesPerLine + 7, 0x81);  // no glyph: a space
  ega.out8(kCrtIndexPort, 0x0C);
  ega.out8(kCrtDataPort, 0x80);
  const std::string text = read_screen_text(ega);
  EXPECT_EQ(text, "  Score: 10" + std::string(24, '\n') + "<MORE>");
}

// Artwork along the top or bottom line of a row (the menu bar's rules, one pixel short at a
// box's corner) leaves the text readable: no glyph draws on those lines. Artwork on a line
// that glyphs draw on leaves the cell unread.
TEST(ScreenText, ReadsCellsCrossedOnTheFontsBlankMarginLines) {
  Ega ega;
  draw_text(ega, 0, 3, 0, "jetty", false);
  draw_text(ega, 0, 4, 0, "Files", true);
  for (int column = 0; column < 5; ++column) {
    const auto top = static_cast<uint16_t>(3 * kGlyphHeight * kBytesPerLine + column);
    const auto bottom = static_cast<uint16_t>(top + (2 * kGlyphHeight - 1) * kBytesPerLine);
    ega.write(top, column == 4 ? 0xFE : 0xFF);
    ega.write(bottom, 0x18);
  }
  const auto drawn_line = static_cast<uint16_t>((3 * kGlyphHeight + 6) * kBytesPerLine + 9);
  draw_text(ega, 0, 3, 9, "x", false);
  ega.write(drawn_line, static_cast<uint8_t>(font_glyph('x')[6] ^ 0x01));
  EXPECT_EQ(read_screen_text(ega), "\n\n\njetty\nFiles" + std::string(20, '\n'));
}

TEST(Screenshot, WritesTheRenderedPageAsPng) {
  test::TempFolder folder;
  Ega ega;
  ega.reset();
  for (uint16_t offset = 0; offset < 80 * 20; ++offset) ega.write(offset, 0xF0);
  const auto file = folder.path() / "shot.png";
  ASSERT_TRUE(write_screenshot_png(ega, file));
  EXPECT_FALSE(write_screenshot_png(ega, folder.path() / "missing" / "shot.png"));
  // A failing write leaves the file that was there, and a device stays a device.
  const auto kept = folder.write_text("kept.png", "the player's");
  {
    const test::FullDisk full(100);
    EXPECT_FALSE(write_screenshot_png(ega, kept));
  }
  EXPECT_EQ(folder.read("kept.png"), "the player's");
  EXPECT_FALSE(write_screenshot_png(ega, "/dev/full"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> read(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 350u);
  std::vector<uint8_t> rendered(640 * 350 * 3);
  ega.render_rgb(rendered);
  EXPECT_EQ(read, rendered);
  EXPECT_EQ(read[0], 0xFF);      // colour 15 at the left of each byte
  EXPECT_EQ(read[4 * 3], 0x00);  // colour 0 at the right
}

TEST(StatusLine, RunsOfBlanksBecomeSeparators) {
  const struct {
    const char* row;
    const char* line;
  } cases[] = {
      {"  BEACH            MOVES 3      SCORE 0  ", "[ BEACH | MOVES 3 | SCORE 0 ]"},
      {"THE OLD JETTY", "[ THE OLD JETTY ]"},
      {"A  B", "[ A | B ]"},
      {"", ""},
      {"        ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(status_line(c.row), c.line) << '"' << c.row << '"';
}

std::string stream_text(const std::vector<StreamLine>& lines) {
  std::string text;
  for (const StreamLine& line : lines) {
    const char* kinds[] = {"text", "typed", "status", "picture", "prompt"};
    text += std::string(kinds[static_cast<int>(line.kind)]) + ": " + line.text + "\n";
  }
  return text;
}

// The status line comes before the text, once until it changes; each transcript line once,
// the player's echo marked; after the machine is put back, only what follows is new.
TEST(LineStream, GivesEachLineOnceAndTheStatusWhenItChanges) {
  testing::FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  LineStream stream{ScreenTextReader(screen_glyphs())};
  const auto write = [&](std::string_view bytes) {
    machine.transcript.write({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  };
  EXPECT_EQ(stream_text(stream.take_new_text(machine)), "");
  draw_text(machine.ega, 0, 0, 2, "BEACH        MOVES 3", false);
  write("You are on a beach.   \r\n>look\r   \r\nSand");
  EXPECT_TRUE(stream.has_new_text(machine));
  EXPECT_EQ(stream_text(stream.take_new_text(machine)),
            "status: [ BEACH | MOVES 3 ]\ntext: You are on a beach.\ntyped: >look\n");
  EXPECT_FALSE(stream.has_new_text(machine));
  EXPECT_EQ(LineStream::unfinished_line(machine.transcript), "Sand");
  write(" and sea.\r\n");
  EXPECT_EQ(stream_text(stream.take_new_text(machine)), "text: Sand and sea.\n");
  draw_text(machine.ega, 0, 24, 4, "Insert disk 2", true);
  EXPECT_EQ(stream.prompt_line(machine).text, "Insert disk 2");
  stream.start_over(machine);
  EXPECT_EQ(stream_text(stream.take_new_text(machine)), "status: [ BEACH | MOVES 3 ]\n");
  // A line the window showed on rows begun without a scroll comes as a line a row, each once
  // the window has left it; the rows only passed over are left out, and the prompt is what
  // stands on the row the window is on.
  write("Pondering... ");
  machine.transcript.mark_row_start();
  write(" ");
  machine.transcript.mark_row_start();
  write("TITLE ");
  machine.transcript.mark_row_start();
  write(">");
  EXPECT_TRUE(stream.has_new_text(machine));
  EXPECT_EQ(stream_text(stream.take_new_text(machine)), "text: Pondering...\ntext: TITLE\n");
  EXPECT_FALSE(stream.has_new_text(machine));
  EXPECT_EQ(LineStream::current_row(machine.transcript), ">");
  write("go\r \r\n");
  EXPECT_EQ(stream_text(stream.take_new_text(machine)), "typed: >go\n");
  EXPECT_EQ(LineStream::picture_line(7).text, "[picture 7]");
  EXPECT_EQ(LineStream::picture_line(std::nullopt).text, "[picture closed]");
}

}  // namespace
}  // namespace ruvo
