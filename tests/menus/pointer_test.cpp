// The pointer: its shifted copies, drawing and erasing at the edges of the screen, and the
// keyboard pointer's answers.
#include <gtest/gtest.h>

#include "keyboard/key_bytes.h"
#include "menu_rig.h"
#include "menus/pointer_sprite.h"

namespace ruvo::test {
namespace {

// Copy c must be copy 0 moved right by c pixels with transparent pixels entering at the left,
// computed here on 24-bit numbers instead of bytes with carries.
TEST(PointerSprite, CopiesAreCopyZeroShiftedRight) {
  PointerSpriteTable table = initial_pointer_sprite();
  build_pointer_copies(table);
  for (int c = 0; c < kPointerCopies; ++c) {
    for (int line = 0; line < kPointerLines; ++line) {
      const PointerSpriteLine& zero = kPointerCopy0[line];
      const uint32_t mask0 = zero[0] << 16 | zero[2] << 8 | zero[4];
      const uint32_t image0 = zero[1] << 16 | zero[3] << 8 | zero[5];
      const uint32_t mask = (mask0 >> c) | ((0xFFFFFFu << (24 - c)) & 0xFFFFFF);
      const uint32_t image = image0 >> c;
      const PointerSpriteLine& got = table[kPointerLines * c + line];
      EXPECT_EQ(got[0] << 16 | got[2] << 8 | got[4], mask) << "copy " << c << " line " << line;
      EXPECT_EQ(got[1] << 16 | got[3] << 8 | got[5], image) << "copy " << c << " line " << line;
    }
  }
}

// At x = 623 the box covers the last three bytes of each line; at y = 333 it ends on line 349.
TEST(PointerSprite, DrawAndEraseAtTheBottomRightCorner) {
  auto rig = make_rig(false);
  Runtime& rt = rig->rt;
  erase_pointer(rt);
  const ShownPage before = rig->front_page();
  rt.menus.PointerX = 623;
  rt.menus.PointerY = 333;
  draw_pointer(rt);
  const ShownPage drawn = rig->front_page();
  for (uint16_t i = 0; i < kPageBytes; ++i) {
    const int line = i / 80, byte = i % 80;
    if (line >= 333 && byte >= 77) {
      const PointerSpriteLine& sprite = rt.menus.PointerSprite[kPointerLines * 7 + line - 333];
      const int b = byte - 77;
      EXPECT_EQ(drawn[i], (before[i] & sprite[2 * b]) | sprite[2 * b + 1]) << line << "," << byte;
      EXPECT_TRUE(rig->planes_equal(i));
    } else {
      ASSERT_EQ(drawn[i], before[i]) << "outside the box at " << line << "," << byte;
    }
  }
  EXPECT_NE(drawn, before);
  erase_pointer(rt);
  EXPECT_EQ(rig->front_page(), before);
}

TEST(PointerSprite, InvisiblePointerLeavesTheScreenAlone) {
  auto rig = make_rig(false);
  Runtime& rt = rig->rt;
  erase_pointer(rt);
  rt.menus.PointerVisible = 0;
  const ShownPage before = rig->front_page();
  rt.menus.PointerX = 300;
  draw_pointer(rt);
  EXPECT_EQ(rig->front_page(), before);
  rt.menus.PointerSave.fill(0xAA);
  erase_pointer(rt);
  EXPECT_EQ(rig->front_page(), before);
}

TEST(KeyPointer, ClampsXSignedAndYUnsigned) {
  struct Case {
    uint16_t x, y, want_x, want_y;
  };
  const Case cases[] = {
      {0xFFF8, 280, 0, 280},    // x - 8 from 0: negative, so the smallest
      {631, 280, 623, 280},     // past the right edge
      {600, 2, 600, 14},        // y - 12 above the top
      {600, 0xFFF4, 600, 333},  // a "negative" y is a large unsigned one: the largest
      {100, 345, 100, 333},
  };
  auto rig = make_rig(false);
  for (const Case& c : cases) {
    pointer_call(rig->rt, kPointerSetPosition, c.x, c.y);
    const PointerReading r = pointer_call(rig->rt, kPointerRead);
    EXPECT_EQ(r.x, c.want_x) << c.x;
    EXPECT_EQ(r.y, c.want_y) << c.y;
    EXPECT_EQ(r.buttons, kRightButton);  // the key pointer moves with the right button held
  }
}

TEST(KeyPointer, NewLimitsClampTheKeptPosition) {
  auto rig = make_rig(false);
  Runtime& rt = rig->rt;
  pointer_call(rt, kPointerSetPosition, 500, 20);
  pointer_call(rt, kPointerYLimits, 115, 333);
  EXPECT_EQ(pointer_call(rt, kPointerRead).y, 115);
  pointer_call(rt, kPointerXLimits, 0, 400);
  EXPECT_EQ(pointer_call(rt, kPointerRead).x, 400);
}

TEST(PointerCall, F9IsTakenAsBothButtonsAndLatched) {
  for (const bool mouse : {false, true}) {
    auto rig = make_rig(mouse);
    Runtime& rt = rig->rt;
    press(rt.machine, 'a');
    EXPECT_EQ(pointer_call(rt, kPointerRead).buttons & kLeftButton, 0);
    EXPECT_EQ(rt.menus.ClickLatch, 0);
    rt.machine.keyboard.clear();
    press_function_key(rt.machine, key_bytes::kF9);
    EXPECT_EQ(pointer_call(rt, kPointerRead).buttons, kLeftButton | kRightButton);
    EXPECT_EQ(rt.menus.ClickLatch, 3);
    EXPECT_TRUE(rt.machine.keyboard.empty()) << "F9 is taken";
  }
}

TEST(PointerCall, WithTheMouseTheDriverAnswers) {
  auto rig = make_rig(true);
  Runtime& rt = rig->rt;
  EXPECT_EQ(pointer_call(rt, kPointerRead).x, 600) << "start-up homed the driver";
  rt.machine.mouse.host_move(700, 5);  // the driver keeps it inside the ranges start-up set
  rt.machine.mouse.host_buttons(kLeftButton);
  const PointerReading r = pointer_call(rt, kPointerRead);
  EXPECT_EQ(r.x, 623);
  EXPECT_EQ(r.y, 14);
  EXPECT_EQ(r.buttons, kLeftButton);
}

}  // namespace
}  // namespace ruvo::test
