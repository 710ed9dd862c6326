// One round of pointer movement: the keys F5-F8, the mouse, and the drag of the picture edge.
#include <gtest/gtest.h>

#include "keyboard/key_bytes.h"
#include "menu_rig.h"
#include "pictures/picture_area.h"

namespace ruvo::test {
namespace {

uint16_t bar_top(const Runtime& rt) {
  return static_cast<uint16_t>(14 + rt.screen.PictureHeight);
}

void key_round(Runtime& rt, uint8_t key) {
  press_function_key(rt.machine, key);
  drag_picture_edge(rt, track_pointer(rt));
  EXPECT_TRUE(rt.machine.keyboard.empty()) << "the pointer key is taken";
}

TEST(TrackPointer, KeyPointerWalksUpToTheBarThenDragsIt) {
  auto rig = make_rig(false);
  Runtime& rt = rig->rt;
  for (int y = 268; y >= 16; y -= 12) {
    key_round(rt, key_bytes::kF7);
    ASSERT_EQ(rt.menus.PointerY, y);
  }
  key_round(rt, key_bytes::kF7);  // the last step is cut short by the range
  EXPECT_EQ(rt.menus.PointerY, 14);
  key_round(rt, key_bytes::kF7);  // with no picture it can go no higher and drag nothing
  EXPECT_EQ(rt.menus.PointerY, 14);
  EXPECT_EQ(rt.screen.PictureHeight, 0);

  key_round(rt, key_bytes::kF8);  // on the bar's top line F8 drags the edge down
  EXPECT_EQ(rt.screen.PictureHeight, 12);
  EXPECT_EQ(rt.menus.PointerY, 26);
  key_round(rt, key_bytes::kF8);
  EXPECT_EQ(rt.screen.PictureHeight, 24);
  key_round(rt, key_bytes::kF7);
  EXPECT_EQ(rt.screen.PictureHeight, 12);
  EXPECT_EQ(rt.menus.PointerY, bar_top(rt));

  key_round(rt, key_bytes::kF5);  // sideways it still moves
  EXPECT_EQ(rt.menus.PointerX, 592);
  key_round(rt, key_bytes::kF6);
  EXPECT_EQ(rt.menus.PointerX, 600);
  EXPECT_EQ(rt.screen.PictureHeight, 12);

  rt.pictures.PictureLimit = 12;  // the picture can grow no further: F8 changes nothing
  key_round(rt, key_bytes::kF8);
  EXPECT_EQ(rt.screen.PictureHeight, 12);
  EXPECT_EQ(rt.menus.PointerY, 26);
  EXPECT_EQ(pointer_call(rt, kPointerRead).y, 26);
}

TEST(TrackPointer, OtherKeysStayForTheirReader) {
  auto rig = make_rig(false);
  press(rig->machine, 'x', 0x2D);
  drag_picture_edge(rig->rt, track_pointer(rig->rt));
  EXPECT_EQ(rig->rt.menus.PointerY, 280);
  EXPECT_FALSE(rig->machine.keyboard.empty());
}

TEST(TrackPointer, MouseAboveTheBarStaysOnItsTopLineAndDragsWithTheRightButton) {
  auto rig = make_rig(true);
  Runtime& rt = rig->rt;
  resize_picture_area(rt, 100);
  ASSERT_EQ(rt.menus.PointerY, 114);
  rt.machine.mouse.host_move(300, 50);
  drag_picture_edge(rt, track_pointer(rt));
  EXPECT_EQ(rt.menus.PointerX, 300);
  EXPECT_EQ(rt.menus.PointerY, 114);
  EXPECT_EQ(pointer_call(rt, kPointerRead).y, 114) << "the mouse follows the clamp";

  rt.machine.mouse.host_buttons(kRightButton);
  rt.machine.mouse.host_move(300, 134);
  drag_picture_edge(rt, track_pointer(rt));
  EXPECT_EQ(rt.screen.PictureHeight, 120);
  EXPECT_EQ(rt.menus.PointerY, 134);

  rt.machine.mouse.host_buttons(0);  // without the button a move is an ordinary one
  rt.machine.mouse.host_move(300, 200);
  drag_picture_edge(rt, track_pointer(rt));
  EXPECT_EQ(rt.screen.PictureHeight, 120);
  EXPECT_EQ(rt.menus.PointerY, 200);
}

// resize_picture_area takes a signed 8-bit count: a long drag is made in steps of at most 127
// lines, each step costing two retraces.
TEST(TrackPointer, LongDragIsSplitIntoStepsOfAtMost127Lines) {
  auto rig = make_rig(true);
  Runtime& rt = rig->rt;
  rt.machine.mouse.host_move(300, 14);
  drag_picture_edge(rt, track_pointer(rt));
  ASSERT_EQ(rt.menus.PointerY, 14);
  rt.machine.mouse.host_buttons(kRightButton);
  rt.machine.mouse.host_move(300, 333);
  const uint64_t frames_before = rig->front_end.frame;
  drag_picture_edge(rt, track_pointer(rt));
  EXPECT_EQ(rt.screen.PictureHeight, 266);  // 127 + 127, then the rest up to the limit
  EXPECT_EQ(rt.menus.PointerY, 280);
  EXPECT_EQ(rig->front_end.frame - frames_before, 6u);

  rt.machine.mouse.host_move(300, 14);  // and back up: 127 + 127 + 12
  drag_picture_edge(rt, track_pointer(rt));
  EXPECT_EQ(rt.screen.PictureHeight, 0);
  EXPECT_EQ(rt.menus.PointerY, 14);
}

}  // namespace
}  // namespace ruvo::test
