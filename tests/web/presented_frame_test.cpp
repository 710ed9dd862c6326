// The page's frame: only what changed of the shown page is presented, and the frame stays
// equal to the whole page rendered.
#include "frontends/web/presented_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace ruvo {
namespace {

// Drives an Ega through its memory and ports and checks what PresentedFrame makes of each change.
// Both tests walk a table of steps in order, with one Ega and one frame shared by all steps, so
// each expectation depends on the steps before it. A step's closure alters the Ega, then update()
// returns the rectangle that differs. The first test compares that rectangle and the full picture
// with render_rgb; the second compares alternation() with pixels it saved itself.
void set_start_address(Ega& ega, uint16_t address) {
  // The index port selects the register that the next data write reaches, so each pair must stay
  // in this order. 0xF000 goes out as 0xF0, then 0x00.
  ega.out8(kCrtIndexPort, 0x0C);
  ega.out8(kCrtDataPort, static_cast<uint8_t>(address >> 8));
  ega.out8(kCrtIndexPort, 0x0D);
  ega.out8(kCrtDataPort, static_cast<uint8_t>(address));
}

TEST(PresentedFrame, PresentsOnlyTheRectangleThatChanged) {
  Ega ega;
  PresentedFrame frame;
  const FrameRect whole{0, 0, kScreenWidth, kScreenHeight};
  const struct {
    const char* what;
    std::function<void()> change;
    FrameRect changed;
  } cases[] = {
      {"the first frame", [] {}, whole},
      {"nothing", [] {}, {}},
      {"one byte", [&] { ega.write(20 * kBytesPerLine + 5, 0x81); }, {40, 20, 8, 1}},
      {"the same byte again", [&] { ega.write(20 * kBytesPerLine + 5, 0x81); }, {}},
      {"the byte back", [&] { ega.write(20 * kBytesPerLine + 5, 0x00); }, {40, 20, 8, 1}},
      {"two bytes apart",
       [&] {
         ega.write(3 * kBytesPerLine + 70, 0xFF);
         ega.write(12 * kBytesPerLine + 2, 0x10);
       },
       {16, 3, 69 * 8, 10}},
      {"the hidden page", [&] { ega.write(0x8000 + 7, 0xFF); }, {}},
      {"a colour",
       [&] {
         // Reading the status makes the attribute port expect an index next; without it, 15 could
         // be taken as data. The closing 0x20 turns the display back on after the palette write.
         ega.read_input_status(false);
         ega.out8(kAttributePort, 15);
         ega.out8(kAttributePort, 0x04);
         ega.out8(kAttributePort, 0x20);
       },
       whole},
      {"the page shown", [&] { set_start_address(ega, 0x8000); }, whole},
      {"a byte of a page that wraps",
       [&] {
         set_start_address(ega, 0xF000);
         // Takes up the new start address here, so that the update in the loop sees only the byte
         // written next.
         static_cast<void>(frame.update(ega));
         ega.write(0x0010, 0x42);  // 0x1010 bytes into the page: line 51, byte 32
       },
       {256, 51, 8, 1}},
  };
  for (const auto& c : cases) {
    c.change();
    const FrameRect changed = frame.update(ega);
    EXPECT_EQ(changed.x, c.changed.x) << c.what;
    EXPECT_EQ(changed.y, c.changed.y) << c.what;
    EXPECT_EQ(changed.width, c.changed.width) << c.what;
    EXPECT_EQ(changed.height, c.changed.height) << c.what;
    EXPECT_EQ(changed.empty(), c.changed.empty()) << c.what;

    std::vector<uint8_t> rgb(std::size_t{kScreenWidth} * kScreenHeight * 3);
    ega.render_rgb(rgb);
    std::size_t differing = 0;
    // Runs after empty updates too, so a change that update() missed shows up here. The fourth
    // byte of each RGBA pixel is not compared.
    for (std::size_t pixel = 0; pixel < rgb.size() / 3; ++pixel)
      for (int c3 = 0; c3 < 3; ++c3)
        differing += frame.rgba()[4 * pixel + c3] != rgb[3 * pixel + c3];
    EXPECT_EQ(differing, 0u) << "after " << c.what << ", the frame differs from the page";
  }
}

// A blinking cursor: a change that the next one undoes, which the page can go on showing.
TEST(PresentedFrame, KnowsAChangeThatUndidTheOneBefore) {
  Ega ega;
  PresentedFrame frame;
  constexpr uint16_t kCursor = 20 * kBytesPerLine + 5, kElsewhere = 30 * kBytesPerLine + 9;
  const FrameRect cursor{40, 20, 8, 1}, elsewhere{72, 30, 8, 1};
  const auto write = [&](uint16_t at, uint8_t value) {
    // The address and value are copied because the closure outlives this call; ega is shared by
    // reference.
    return [&ega, at, value] { ega.write(at, value); };
  };
  const struct {
    const char* what;
    std::function<void()> change;
    std::optional<FrameRect> alternation;
  } cases[] = {
      {"the first frame", [] {}, std::nullopt},
      {"the cursor shown", write(kCursor, 0xFF), std::nullopt},
      {"the cursor hidden", write(kCursor, 0x00), cursor},
      {"the cursor shown again", write(kCursor, 0xFF), cursor},
      {"nothing since", [] {}, cursor},
      {"the cursor's byte otherwise", write(kCursor, 0x0F), std::nullopt},
      {"a byte elsewhere", write(kElsewhere, 0x18), std::nullopt},
      {"that byte back", write(kElsewhere, 0x00), elsewhere},
      {"a line of bytes",
       [&] {
         for (uint16_t at = 0; at < kBytesPerLine; ++at) ega.write(40 * kBytesPerLine + at, 0xFF);
       },
       std::nullopt},
      {"the line back",
       [&] {
         for (uint16_t at = 0; at < kBytesPerLine; ++at) ega.write(40 * kBytesPerLine + at, 0);
       },
       FrameRect{0, 40, kScreenWidth, 1}},
      {"a whole screen's colour",
       [&] {
         ega.read_input_status(false);
         ega.out8(kAttributePort, 0);
         ega.out8(kAttributePort, 0x01);
         ega.out8(kAttributePort, 0x20);
       },
       std::nullopt},
      {"the colour back, too large to keep",
       [&] {
         ega.read_input_status(false);
         ega.out8(kAttributePort, 0);
         ega.out8(kAttributePort, 0x00);
         ega.out8(kAttributePort, 0x20);
       },
       std::nullopt},
  };
  std::vector<uint8_t> before(frame.rgba(), frame.rgba());
  for (const auto& c : cases) {
    c.change();
    // Copied before update(), which may overwrite the frame's pixels.
    const std::vector<uint8_t> shown(
        frame.rgba(), frame.rgba() + (std::size_t{4} * kScreenWidth * kScreenHeight));
    const FrameRect changed = frame.update(ega);
    // An empty update keeps the older picture, so "nothing since" is still compared with what
    // preceded the last real change.
    if (!changed.empty()) before = shown;
    const std::optional<FrameAlternation> alternation = frame.alternation();
    ASSERT_EQ(alternation.has_value(), c.alternation.has_value()) << c.what;
    if (!alternation) continue;
    EXPECT_EQ(alternation->rect, *c.alternation) << c.what;
    // What the rectangle showed before the last change.
    const FrameRect& rect = alternation->rect;
    // Must hold before the rows are compared, or std::equal could read past the end of other. The
    // cursor's 8 by 1 rectangle takes 32 bytes.
    ASSERT_EQ(alternation->other.size(), std::size_t{4} * rect.width * rect.height) << c.what;
    for (int y = 0; y < rect.height; ++y) {
      const auto row =
          before.begin() + (4 * ((std::ptrdiff_t{kScreenWidth} * (rect.y + y)) + rect.x));
      EXPECT_TRUE(std::equal(row, row + (std::ptrdiff_t{4} * rect.width),
                             alternation->other.begin() + (std::ptrdiff_t{4} * rect.width * y)))
          << c.what << ", line " << y;
    }
  }
}

}  // namespace
}  // namespace ruvo
