// The picture area between the status line and the menu bar. Each step is built in the hidden
// page and shown at a retrace; the hidden page then lags one step behind (LastResize).
#include "pictures/picture_area.h"

#include <algorithm>
#include <cstdlib>

#include "console/screen_text.h"
#include "menus/menu_bar.h"
#include "menus/pointer.h"
#include "pictures/picture_video.h"
#include "runtime.h"

namespace ruvo {

namespace {

constexpr uint16_t kFirstUnmirroredLine = 308;  // text rows 22-24 are never covered
constexpr uint16_t kUnmirroredLines = 42;

// Brings a back page that a text scroll left behind up to date: rows 22-24 from the front
// page, the text under the area from the underlay.
void rebuild_back_page(Runtime& rt, uint16_t back) {
  PictureState& ps = rt.pictures;
  ps.BackPageRebuilt = true;
  latched_copy_lines(rt, rt.console.FrontPage, kFirstUnmirroredLine, back, kFirstUnmirroredLine,
                     kUnmirroredLines);
  const uint16_t first = static_cast<uint16_t>(kPictureTopLine + ps.PictureHeight);
  restore_text_lines(rt, back, first, static_cast<uint16_t>(kLastUnderlayLine + 1 - first));
}

// The pointer moves with the new front page onto the top line of the menu bar.
void move_pointer_to_new_page(Runtime& rt, uint16_t hidden_page) {
  ConsoleState& c = rt.console;
  const uint16_t shown = c.FrontPage;
  c.FrontPage = hidden_page;
  erase_pointer(rt);
  c.FrontPage = shown;
  rt.menus.PointerY = static_cast<uint16_t>(kPictureTopLine + rt.pictures.PictureHeight);
  rt.menus.PointerX = pointer_call(rt, 3).x;
  draw_pointer(rt);
}

}  // namespace

uint16_t picture_area_limit(const PictureState& ps) {
  return std::min(ps.PictureLimit, kAreaPlaneRows);
}

void wait_vertical_retrace(Runtime& rt) {
  const uint16_t port = rt.startup.CrtStatusPort != 0 ? rt.startup.CrtStatusPort : kInputStatusPort;
  while (rt.machine.in8(port) & kVerticalRetraceBit) {
  }
  while (!(rt.machine.in8(port) & kVerticalRetraceBit)) {
  }
}

void erase_old_menu_bar(Runtime& rt) {
  const PictureState& ps = rt.pictures;
  const uint16_t old_height = static_cast<uint16_t>(ps.PictureHeight - ps.LastResize);
  restore_text_lines(rt, rt.console.FrontPage ^ kOtherPage,
                     static_cast<uint16_t>(kPictureTopLine + old_height), kMenuBarLines);
}

void resize_picture_area(Runtime& rt, int delta_lines) {
  PictureState& ps = rt.pictures;
  ConsoleState& c = rt.console;
  const int wanted = ps.PictureHeight + delta_lines;
  const uint16_t height = static_cast<uint16_t>(std::clamp(wanted, 0, int{picture_area_limit(ps)}));
  if (height == ps.PictureHeight) {
    set_pointer(rt);
    return;
  }
  const uint16_t front = c.FrontPage, draw = front ^ kOtherPage;
  if (!ps.BackPageRebuilt) rebuild_back_page(rt, draw);

  const int d = height - ps.PictureHeight;
  ps.PreviousResize = ps.LastResize;
  ps.LastResize = static_cast<int16_t>(d);
  ps.PictureHeight = height;

  // Uncover: the draw page's picture reached below the new edge.
  if (d + ps.PreviousResize < 0) {
    restore_text_lines(rt, draw, static_cast<uint16_t>(kPictureTopLine + height),
                       static_cast<uint16_t>(-(d + ps.PreviousResize)));
  }
  // Move what stays: the picture keeps its bottom edge at the bottom of the area.
  if (d >= 0) {
    latched_copy_lines(rt, front, kPictureTopLine, draw, static_cast<uint16_t>(kPictureTopLine + d),
                       static_cast<uint16_t>(height - d));
  } else {
    latched_copy_lines(rt, front, static_cast<uint16_t>(kPictureTopLine - d), draw, kPictureTopLine,
                       height);
  }
  // Expose: the rows that come into view at the top, from the planes.
  if (d > 0) {
    copy_buffer_planes(rt, uint32_t{kAreaPlaneRows} * kPlaneRowBytes,
                       static_cast<uint16_t>(kAreaPlaneRows - height), static_cast<uint16_t>(d),
                       draw, kPictureTopLine);
  }
  c.FrontPage = draw;
  draw_menu_bar(rt);
  show_front_page(rt);
  move_pointer_to_new_page(rt, front);
  wait_vertical_retrace(rt);
  erase_old_menu_bar(rt);
  set_pointer(rt);
}

}  // namespace ruvo
