// The picture area between the status line and the menu bar. Each step is built in the hidden
// page and shown at a retrace; the hidden page then lags one step behind (LastResize).
#include "pictures/picture_area.h"

#include <algorithm>
#include <cstdlib>

#include "menus/menu_bar.h"
#include "menus/pointer.h"
#include "pictures/picture_video.h"
#include "pictures/pictures.h"
#include "screen/pages.h"

namespace ruvo {

namespace {

constexpr uint16_t kFirstUnmirroredLine = kLastUnderlayLine + 1;  // text rows 22-24
constexpr uint16_t kUnmirroredLines = 3 * kCellHeight;

// Brings a back page that a text scroll left behind up to date: rows 22-24 from the front
// page, the text under the area from the underlay.
void rebuild_back_page(Pictures& rt, uint16_t back) {
  PictureState& ps = rt.pictures;
  ps.BackPageRebuilt = true;
  latched_copy_lines(rt.machine, rt.screen.FrontPage, kFirstUnmirroredLine, back,
                     kFirstUnmirroredLine, kUnmirroredLines);
  const uint16_t first = static_cast<uint16_t>(kPictureTopLine + rt.screen.PictureHeight);
  restore_text_lines(rt, back, first, static_cast<uint16_t>(kLastUnderlayLine + 1 - first));
}

// The pointer moves with the new front page onto the top line of the menu bar.
void move_pointer_to_new_page(Pictures& rt, uint16_t hidden_page) {
  ScreenState& s = rt.screen;
  const uint16_t shown = s.FrontPage;
  s.FrontPage = hidden_page;
  erase_pointer(rt);
  s.FrontPage = shown;
  rt.menus.PointerY = static_cast<uint16_t>(kPictureTopLine + rt.screen.PictureHeight);
  rt.menus.PointerX = pointer_call(rt, kPointerRead).x;
  draw_pointer(rt);
}

}  // namespace

uint16_t picture_area_limit(const PictureState& ps) {
  return std::min(ps.PictureLimit, kAreaPlaneRows);
}

void erase_old_menu_bar(Pictures& rt) {
  const PictureState& ps = rt.pictures;
  const uint16_t old_height = static_cast<uint16_t>(rt.screen.PictureHeight - ps.LastResize);
  restore_text_lines(rt, back_page(rt.screen), static_cast<uint16_t>(kPictureTopLine + old_height),
                     kMenuBarLines);
}

void resize_picture_area(Pictures& rt, int delta_lines) {
  PictureState& ps = rt.pictures;
  ScreenState& s = rt.screen;
  const int wanted = s.PictureHeight + delta_lines;
  const uint16_t height = static_cast<uint16_t>(std::clamp(wanted, 0, int{picture_area_limit(ps)}));
  if (height == s.PictureHeight) {
    set_pointer(rt);
    return;
  }
  const uint16_t front = s.FrontPage, draw = back_page(s);
  if (!ps.BackPageRebuilt) rebuild_back_page(rt, draw);

  const int d = height - s.PictureHeight;
  ps.PreviousResize = ps.LastResize;
  ps.LastResize = static_cast<int16_t>(d);
  s.PictureHeight = height;

  // Uncover: the draw page's picture reached below the new edge.
  if (d + ps.PreviousResize < 0) {
    restore_text_lines(rt, draw, static_cast<uint16_t>(kPictureTopLine + height),
                       static_cast<uint16_t>(-(d + ps.PreviousResize)));
  }
  // Move what stays: the picture keeps its bottom edge at the bottom of the area.
  if (d >= 0) {
    latched_copy_lines(rt.machine, front, kPictureTopLine, draw,
                       static_cast<uint16_t>(kPictureTopLine + d),
                       static_cast<uint16_t>(height - d));
  } else {
    latched_copy_lines(rt.machine, front, static_cast<uint16_t>(kPictureTopLine - d), draw,
                       kPictureTopLine, height);
  }
  // Expose: the rows that come into view at the top, from the planes.
  if (d > 0) {
    copy_buffer_planes(rt.machine, ps, uint32_t{kAreaPlaneRows} * kBytesPerLine,
                       static_cast<uint16_t>(kAreaPlaneRows - height), static_cast<uint16_t>(d),
                       draw, kPictureTopLine);
  }
  s.FrontPage = draw;
  draw_menu_bar(rt);
  show_front_page(rt);
  move_pointer_to_new_page(rt, front);
  wait_vertical_retrace(rt);
  erase_old_menu_bar(rt);
  set_pointer(rt);
}

void drag_picture_edge(Pictures& rt, int lines) {
  constexpr int kLargestStep = 127;
  while (lines != 0) {
    const int step = std::clamp(lines, -kLargestStep, kLargestStep);
    const uint16_t before = rt.screen.PictureHeight;
    resize_picture_area(rt, step);
    if (rt.screen.PictureHeight == before) return;
    lines -= step;
  }
}

}  // namespace ruvo
