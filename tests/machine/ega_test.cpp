// The adapter as the console and picture code use it: latches, masks, pages, palette,
// blanking, the retrace status and the colours of the scan-out.
#include "machine/ega.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_front_end.h"

namespace ruvo {
namespace {

void set_register(Ega& ega, uint16_t index_port, uint8_t index, uint8_t value) {
  ega.out8(index_port, index);
  ega.out8(static_cast<uint16_t>(index_port + 1), value);
}

void fill_planes(Ega& ega, uint16_t offset, const uint8_t (&bytes)[4]) {
  for (int b = 0; b < 4; ++b) {
    set_register(ega, kSequencerIndexPort, 2, static_cast<uint8_t>(1 << b));
    ega.write(offset, bytes[b]);
  }
  set_register(ega, kSequencerIndexPort, 2, 0x0F);
}

TEST(Ega, MapMaskSelectsThePlanesWritten) {
  Ega ega;
  set_register(ega, kSequencerIndexPort, 2, 0x05);
  ega.write(10, 0xA5);
  EXPECT_EQ(ega.plane_byte(0, 10), 0xA5);
  EXPECT_EQ(ega.plane_byte(1, 10), 0x00);
  EXPECT_EQ(ega.plane_byte(2, 10), 0xA5);
  EXPECT_EQ(ega.plane_byte(3, 10), 0x00);
}

TEST(Ega, BitMaskKeepsMaskedBitsFromTheLatches) {
  Ega ega;
  fill_planes(ega, 0, {0xF0, 0x0F, 0xFF, 0x00});
  EXPECT_EQ(ega.read(0), 0xF0);  // plane 0, latches loaded
  set_register(ega, kGraphicsIndexPort, 8, 0x3C);
  ega.write(0, 0x00);
  EXPECT_EQ(ega.plane_byte(0, 0), 0xC0);
  EXPECT_EQ(ega.plane_byte(1, 0), 0x03);
  EXPECT_EQ(ega.plane_byte(2, 0), 0xC3);
  EXPECT_EQ(ega.plane_byte(3, 0), 0x00);
}

TEST(Ega, WriteModeOneCopiesAllFourPlanesThroughTheLatches) {
  Ega ega;
  fill_planes(ega, 100, {0x11, 0x22, 0x44, 0x88});
  set_register(ega, kGraphicsIndexPort, 5, 1);
  ega.read(100);
  ega.write(0x8000 + 100, 0x00);  // the value written does not matter
  for (int b = 0; b < 4; ++b) EXPECT_EQ(ega.plane_byte(b, 0x8000 + 100), 0x11 << b);
  // With the map mask the copy reaches only the enabled planes.
  set_register(ega, kSequencerIndexPort, 2, 0x02);
  ega.read(0);
  ega.write(100, 0xFF);
  EXPECT_EQ(ega.plane_byte(0, 100), 0x11);
  EXPECT_EQ(ega.plane_byte(1, 100), 0x00);
}

TEST(Ega, PaletteFollowsTheAttributeFlipFlopAndBlanksWhileIndexed) {
  Ega ega;
  ega.read_input_status(false);  // the flip-flop expects an index
  ega.out8(kAttributePort, 3);
  EXPECT_TRUE(ega.blanked());
  ega.out8(kAttributePort, 0x3F);
  EXPECT_EQ(ega.palette()[3], 0x3F);
  ega.out8(kAttributePort, 4);
  ega.read_input_status(false);  // a status read in between: the next write is an index again
  ega.out8(kAttributePort, 5);
  ega.out8(kAttributePort, 0x2A);
  EXPECT_EQ(ega.palette()[4], kDefaultPalette[4]);
  EXPECT_EQ(ega.palette()[5], 0x2A);
  ega.out8(kAttributePort, 0x20);
  EXPECT_FALSE(ega.blanked());
  ega.out8(kAttributePort, 0x01);  // data for an index with bit 5 set changes no palette entry
  EXPECT_EQ(ega.palette()[0], 0x00);
}

TEST(Ega, RendersTheShownPageInStandardColours) {
  Ega ega;
  std::vector<uint8_t> rgb(kScreenWidth * kScreenHeight * 3);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &rgb[(y * kScreenWidth + x) * 3];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  fill_planes(ega, 0x8000 + 80, {0x80, 0x80, 0x80, 0x80});  // page 1, line 1, pixel 0: colour 15
  fill_planes(ega, 0x8000 + 81, {0x00, 0x00, 0x40, 0x00});  // pixel 9: colour 4
  const uint64_t before = ega.generation();
  set_register(ega, kCrtIndexPort, 0x0C, 0x80);
  EXPECT_NE(ega.generation(), before);
  EXPECT_EQ(ega.start_address(), 0x8000);
  ega.render_rgb(rgb);
  EXPECT_EQ(pixel(0, 1), (std::array<int, 3>{0xFF, 0xFF, 0xFF}));  // 0x3F
  EXPECT_EQ(pixel(9, 1), (std::array<int, 3>{0xAA, 0x00, 0x00}));  // 0x04 red
  EXPECT_EQ(pixel(1, 1), (std::array<int, 3>{0, 0, 0}));
  // 0x14 is red plus secondary green: the EGA brown.
  ega.read_input_status(false);
  ega.out8(kAttributePort, 4);
  ega.out8(kAttributePort, 0x14);
  ega.out8(kAttributePort, 0x20);
  ega.render_rgb(rgb);
  EXPECT_EQ(pixel(9, 1), (std::array<int, 3>{0xAA, 0x55, 0x00}));
  // Blanked: black.
  ega.read_input_status(false);
  ega.out8(kAttributePort, 0);
  ega.render_rgb(rgb);
  EXPECT_EQ(pixel(0, 1), (std::array<int, 3>{0, 0, 0}));
}

TEST(Ega, GenerationIgnoresWritesToTheHiddenPage) {
  Ega ega;
  const uint64_t before = ega.generation();
  ega.write(0x8000, 0xFF);
  EXPECT_EQ(ega.generation(), before);
  ega.write(kPageBytes - 1, 0xFF);
  EXPECT_NE(ega.generation(), before);
}

// What a front end compares with the window: the lines that writes changed since it last
// forgot them; a write of what the page holds, or to the hidden page, changes nothing, and a
// mode set, another start address or a snapshot put back changes every line.
TEST(Ega, ChangedLinesFollowTheWritesThatChangeTheShownPage) {
  const struct {
    const char* what;
    void (*act)(Ega&);
    std::pair<int, int> lines;
    bool new_generation;
  } cases[] = {
      {"nothing", [](Ega&) {}, {0, 0}, false},
      {"a byte on line 3", [](Ega& e) { e.write(3 * kBytesPerLine + 5, 0x81); }, {3, 4}, true},
      {"lines 2 and 9",
       [](Ega& e) {
         e.write(9 * kBytesPerLine, 1);
         e.write(2 * kBytesPerLine + 79, 1);
       },
       {2, 10},
       true},
      {"what the page holds", [](Ega& e) { e.write(7 * kBytesPerLine, 0); }, {0, 0}, false},
      {"the hidden page", [](Ega& e) { e.write(0x8000, 0xFF); }, {0, 0}, false},
      {"a pixel", [](Ega& e) { e.put_pixel(349 * kBytesPerLine, 0x80, 4); }, {349, 350}, true},
      {"a mode set", [](Ega& e) { e.reset(); }, {0, kScreenHeight}, true},
      {"the start address",
       [](Ega& e) { set_register(e, kCrtIndexPort, 0x0C, 0x80); },
       {0, kScreenHeight},
       true},
  };
  for (const auto& c : cases) {
    Ega ega;
    ega.forget_changed_lines();
    const uint64_t before = ega.generation();
    c.act(ega);
    EXPECT_EQ(ega.changed_lines(), c.lines) << c.what;
    EXPECT_EQ(ega.generation() != before, c.new_generation) << c.what;
  }
  Ega ega;
  EXPECT_EQ(ega.changed_lines(), std::pair(0, int{kScreenHeight})) << "nothing shown yet";
}

// Write mode 2: the byte's low four bits are a colour, bit b filling plane b; the bit mask
// takes the other bits from the latches and the map mask keeps planes out.
TEST(Ega, WriteModeTwoWritesTheLowBitsAsAColour) {
  const struct {
    uint8_t colour, bit_mask, map_mask;
    uint8_t planes[4];
  } cases[] = {
      {0x0F, 0xFF, 0x0F, {0xFF, 0xFF, 0xFF, 0xFF}}, {0x05, 0xFF, 0x0F, {0xFF, 0x00, 0xFF, 0x00}},
      {0xF6, 0xFF, 0x0F, {0x00, 0xFF, 0xFF, 0x00}},  // the high bits do not count
      {0x09, 0x81, 0x0F, {0xB5, 0x24, 0x24, 0xA5}},  // masked bits from the latches
      {0x0F, 0xFF, 0x03, {0xFF, 0xFF, 0x24, 0x24}},  // planes 2 and 3 kept
  };
  for (const auto& c : cases) {
    Ega ega;
    fill_planes(ega, 7, {0x34, 0x24, 0x24, 0x24});
    ega.read(7);
    set_register(ega, kGraphicsIndexPort, 5, 2);
    set_register(ega, kGraphicsIndexPort, 8, c.bit_mask);
    set_register(ega, kSequencerIndexPort, 2, c.map_mask);
    ega.write(7, c.colour);
    for (int b = 0; b < 4; ++b)
      EXPECT_EQ(ega.plane_byte(b, 7), c.planes[b])
          << "colour " << int{c.colour} << " bit mask " << int{c.bit_mask} << " plane " << b;
  }
}

// The EGA has no write mode 3 (the VGA brought it): selecting it is a register write like any
// other, and a write in it changes no plane instead of drawing as some other mode.
TEST(Ega, WriteModeThreeChangesNothing) {
  Ega ega;
  ega.write(7, 0x5A);  // mode 0, all planes
  set_register(ega, kGraphicsIndexPort, 5, 3);
  EXPECT_EQ(ega.write_mode(), 3);
  ega.write(7, 0xFF);
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(ega.plane_byte(plane, 7), 0x5A) << plane;
}

TEST(Ega, EachRetraceWaitCostsExactlyOneFrame) {
  testing::FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  auto wait_vertical_retrace = [&] {
    while (machine.in8(kInputStatusPort) & kVerticalRetraceBit) {
    }
    while (!(machine.in8(kInputStatusPort) & kVerticalRetraceBit)) {
    }
  };
  for (int i = 1; i <= 5; ++i) {
    wait_vertical_retrace();
    EXPECT_EQ(front_end.frames, i);
  }
  // A lone status read (to reset the flip-flop) between waits changes nothing.
  machine.in8(kInputStatusPort);
  wait_vertical_retrace();
  EXPECT_EQ(front_end.frames, 6);
}

TEST(Bios, ModeSetClearsMemoryAndPixelsGoThroughThePlanes) {
  testing::FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  EXPECT_EQ(machine.bios.get_video_mode(), kTextMode);
  machine.ega.write(5, 0xFF);
  machine.bios.set_video_mode(kEgaGraphicsMode);
  EXPECT_EQ(machine.bios.get_video_mode(), kEgaGraphicsMode);
  EXPECT_EQ(machine.ega.plane_byte(0, 5), 0);
  machine.bios.write_pixel(15, 639, 255);
  EXPECT_EQ(machine.bios.read_pixel(639, 255), 15);
  EXPECT_EQ(machine.ega.plane_byte(3, 255 * 80 + 79), 0x01);
  machine.bios.write_pixel(6, 639, 255);
  EXPECT_EQ(machine.bios.read_pixel(639, 255), 6);
  machine.bios.write_pixel(15, 640, 0);  // off the screen: nothing
  EXPECT_EQ(machine.bios.read_pixel(640, 0), 0);
  EXPECT_EQ(machine.bios.data_word(0x63), 0x3D4);
}

}  // namespace
}  // namespace ruvo
