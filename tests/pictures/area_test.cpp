// Steps of the picture area on our EGA: what each page shows, the text that comes back, the
// pointer, and the animation's steps.
#include "console/screen_text.h"
#include "picture_fixture.h"
#include "pictures/picture_animation.h"
#include "pictures/picture_area.h"

namespace ruvo::test {
namespace {

class AreaTest : public PictureTest {
 protected:
  AreaTest() {
    // Every plane row of the picture-area layout different from its neighbours.
    for (int b = 0; b < 4; ++b) {
      for (int r = 0; r < 266; ++r) {
        for (int x = 0; x < 80; ++x) {
          ps().PictureBuffer[21280 * b + 80 * r + x] = static_cast<uint8_t>(r * 3 + b * 50 + x);
        }
      }
    }
    ps().PictureLimit = 266;
    ps().LastPictureHeight = 266;
  }
  // Lines of the picture-area layout's plane rows as colours.
  std::vector<uint8_t> plane_rows(int first, int count) { return buffer_rows(266, first, count); }
  uint16_t front() { return rt().screen.FrontPage; }
  uint16_t back() { return rt().screen.FrontPage ^ kOtherPage; }
  // Fifty lines of text: the text scroll fills the underlay with all of rows 1-21.
  void fill_text() {
    for (int i = 0; i < 50; ++i) put_string(rt(), "line " + std::to_string(i) + "\r$");
  }
};

TEST_F(AreaTest, OpeningShowsTheBottomRowsAndMovesThemDown) {
  resize_picture_area(rt(), 10);
  EXPECT_EQ(scr().PictureHeight, 10);
  expect_same_pixels(page_lines(front(), 14, 10), plane_rows(256, 10), "open10");
  EXPECT_EQ(rt().menus.PointerY, 24);
  resize_picture_area(rt(), 10);
  expect_same_pixels(page_lines(front(), 14, 20), plane_rows(246, 20), "open20");
  EXPECT_EQ(rt().menus.PointerY, 34);
}

TEST_F(AreaTest, ClosingIsClampedAndTheCoveredTextComesBack) {
  fill_text();
  std::vector<std::string> before;
  for (int r = 1; r <= 24; ++r) before.push_back(row_text(r));
  ASSERT_EQ(before[20], "line 47");
  resize_picture_area(rt(), 100);
  resize_picture_area(rt(), 100);
  EXPECT_NE(row_text(10), before[9]);
  resize_picture_area(rt(), 20);
  resize_picture_area(rt(), -127);
  resize_picture_area(rt(), -127);
  EXPECT_EQ(scr().PictureHeight, 0);
  std::vector<std::string> after;
  for (int r = 3; r <= 24; ++r) after.push_back(row_text(r));
  // Rows 1-2 hold the menu bar now; everything below is the text as it was.
  EXPECT_EQ(after, std::vector<std::string>(before.begin() + 2, before.end()));
}

TEST_F(AreaTest, FirstStepAfterAScrollRebuildsTheBackPageText) {
  fill_text();
  resize_picture_area(rt(), 40);
  put_string(rt(), "after the scroll\r$");
  ASSERT_FALSE(ps().BackPageRebuilt);
  resize_picture_area(rt(), -20);
  EXPECT_EQ(row_text(23), "after the scroll");
  EXPECT_EQ(row_text(15), "line 42");
  resize_picture_area(rt(), -20);
  EXPECT_EQ(row_text(23), "after the scroll");
  EXPECT_EQ(row_text(4), "line 31");
}

TEST_F(AreaTest, OppositeStepsLeaveBothPagesAsTheyWere) {
  fill_text();
  resize_picture_area(rt(), 30);
  const auto front_at_30 = page_lines(front(), 0, 350);
  resize_picture_area(rt(), 20);
  resize_picture_area(rt(), -20);
  expect_same_pixels(page_lines(front(), 0, 350), front_at_30, "front-after-20-back");
  // The back page lags one step: the area at 50 lines without a bar.
  expect_same_pixels(page_lines(back(), 14, 50), plane_rows(216, 50), "back-at-50");
  resize_picture_area(rt(), 20);
  resize_picture_area(rt(), -20);
  expect_same_pixels(page_lines(front(), 0, 350), front_at_30, "front-again");
}

TEST_F(AreaTest, AStepThatChangesNothingSwitchesNoPage) {
  resize_picture_area(rt(), 127);
  resize_picture_area(rt(), 127);
  resize_picture_area(rt(), 127);
  ASSERT_EQ(scr().PictureHeight, 266);
  const uint16_t page = front();
  const int frames = front_end_.frames;
  resize_picture_area(rt(), 127);
  EXPECT_EQ(front(), page);
  EXPECT_EQ(front_end_.frames, frames);
  EXPECT_EQ(ega().start_address(), page);
}

TEST_F(AreaTest, NeverTallerThan266BeforeTheFirstPicture) {
  ps().PictureLimit = 350;  // the title's height
  resize_picture_area(rt(), 127);
  resize_picture_area(rt(), 127);
  resize_picture_area(rt(), 127);
  EXPECT_EQ(scr().PictureHeight, 266);
}

TEST(AnimationSteps, WorkedExamplesAtSpeedOneAndThree) {
  const auto steps = [](int height, int midpoint, int direction, uint8_t speed) {
    const AnimationSteps s = animation_steps(height, midpoint, direction, speed);
    return std::vector<int>(s.step.begin(), s.step.begin() + s.count);
  };
  EXPECT_EQ(steps(0, 133, 1, 1),
            (std::vector<int>{4,  4,  4,  6,  6,  6,  8, 8, 8, 8, 10, 10, 10, 10, 10, 12, 18,
                              12, 10, 10, 10, 10, 10, 8, 8, 8, 8, 6,  6,  6,  4,  4,  4}));
  EXPECT_EQ(steps(0, 133, 1, 3),
            (std::vector<int>{16, 16, 16, 24, 24, 24, 26, 24, 24, 24, 16, 16, 16}));
  // Closing from 100 to its midpoint 50 at speed 0: 46 lines of steps, then -8 past it.
  EXPECT_EQ(steps(100, 50, -1, 0),
            (std::vector<int>{-2, -2, -2, -3, -3, -3, -4, -4, -4, -4, -5, -5, -5, -8,
                              -5, -5, -5, -4, -4, -4, -4, -3, -3, -3, -2, -2, -2}));
  EXPECT_EQ(steps(40, 40, 1, 1), std::vector<int>{});
}

TEST_F(AreaTest, AnimationsEndAtTheirTargetsWithinTheLimit) {
  animate_open(rt(), 133);
  EXPECT_EQ(scr().PictureHeight, 266);
  animate_close(rt(), 133 / 2);
  EXPECT_EQ(scr().PictureHeight, 0);
  ps().PictureLimit = 101;
  animate_open(rt(), 200);  // aims at the limit: (0 + 101) / 2 = 50, so 100
  EXPECT_EQ(scr().PictureHeight, 100);
  animate_close(rt(), 100 / 2);
  EXPECT_EQ(scr().PictureHeight, 0);
}

}  // namespace
}  // namespace ruvo::test
