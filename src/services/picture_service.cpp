/*
 * Carries out the game's picture requests: replacing, closing or resizing the picture area and
 * changing its animation speed. A request arrives in D0 to D2; a replacement closes the area, then
 * loads, decodes and opens the new picture. After each request the pointer is put back and the
 * machine is told what is shown. The title picture bypasses the area and is shown directly on the
 * second page.
 */
#include "services/picture_service.h"

#include <algorithm>

#include "console/printer_echo.h"
#include "console/screen_text.h"
#include "keyboard/type_ahead.h"
#include "menus/pointer.h"
#include "pictures/picture_animation.h"
#include "pictures/picture_decoder.h"
#include "pictures/picture_video.h"
#include "screen/ega_registers.h"
#include "screen/pages.h"
#include "services/picture_files.h"
#include "services/runtime.h"

namespace ruvo {

namespace {

constexpr std::string_view kThinkingMessage = "Thinking about picture...$";
constexpr int kThinkingLength = 25;
constexpr uint8_t kTitlePicture = 30;
constexpr uint16_t kTitlePage = 0x8000;

enum Operation : uint8_t {
  kReplace = 0,
  kClose = 1,
  kCloseHalf = 2,
  kOpenFully = 3,
  kOpenHalf = 4,
  kFaster = 5,
  kSlower = 6,
};

// Rounds towards minus infinity, as the service's divisions do.
int floor_div(int a, int b) {
  // C++ division truncates towards zero, so one is taken off when a remainder is left and the
  // signs differ: -99 / 4 gives -24, here -25.
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// After every operation the pointer returns to where it was, but never above the menu bar.
void put_pointer_back(Runtime& rt, const PointerReading& at_entry) {
  const uint16_t bar_top = static_cast<uint16_t>(kPictureTopLine + rt.screen.PictureHeight);
  rt.menus.PointerX = at_entry.x;
  rt.menus.PointerY = std::max(at_entry.y, bar_top);
  set_pointer(rt);
}

void close_area(Runtime& rt, int midpoint) {
  if (rt.screen.PictureHeight > 0) animate_close(rt, midpoint);
}

}  // namespace

// The opening starts from half of height_at_call, the height before the area was closed, or from
// half the picture's own height if that was zero.
void load_picture(Runtime& rt, uint8_t picture, uint16_t height_at_call) {
  PictureState& ps = rt.pictures;
  const std::optional<uint16_t> handle = open_picture_file(rt, picture);
  if (!handle) {
    ps.PictureLimit = 0;
    return;
  }
  const bool read = read_picture_record(rt.machine, ps, *handle);
  {
    const EchoHeldOff held(rt);
    put_string(rt, kThinkingMessage);
  }
  const bool decoded = read && decode_picture(rt);
  {
    const EchoHeldOff held(rt);
    erase_chars(rt, kThinkingLength);
  }
  if (decoded) {
    rt.services.loaded_picture = picture;
    animate_open(rt, height_at_call != 0 ? height_at_call / 2 : ps.LastPictureHeight / 2);
  } else {
    rt.services.loaded_picture.reset();
    ps.PictureLimit = 0;
  }
  rt.machine.dos.close(*handle);
}

void picture_service(Runtime& rt) {
  const GameImage& image = rt.cpu.image;
  const uint8_t picture = image.reg_b(kD0), show = image.reg_b(kD1), operation = image.reg_b(kD2);
  PictureState& ps = rt.pictures;
  const PointerReading at_entry = pointer_call(rt, kPointerRead);
  // Both heights are read before any animation, because load_picture needs the height from before
  // close_area.
  const int a = rt.screen.PictureHeight, h = ps.LastPictureHeight;
  switch (operation) {
    case kReplace:
      close_area(rt, a / 2);
      if (show != 0) {
        load_picture(rt, picture, static_cast<uint16_t>(a));
      } else {
        ps.PictureLimit = 0;
      }
      break;
    case kClose:
      close_area(rt, a / 2);
      break;
    case kCloseHalf:
      // Three quarters of the present height: 200 gives 150.
      close_area(rt, a / 2 + a / 4);
      break;
    case kOpenFully:
      // Halfway between the present height and the picture's: 100 and 200 give 150.
      animate_open(rt, a + floor_div(h - a, 2));
      break;
    case kOpenHalf:
      animate_open(rt, a + floor_div(h - a, 4));
      break;
    case kFaster:
      if (ps.AreaSpeed < kMaxAreaSpeed) ++ps.AreaSpeed;
      break;
    case kSlower:
      if (ps.AreaSpeed > 0) --ps.AreaSpeed;
      break;
    default:
      break;
  }
  put_pointer_back(rt, at_entry);
  tell_shown_picture(rt);
  // Carry is cleared even after a failed load or an unknown operation, so it tells the game
  // nothing about the outcome.
  rt.cpu.ccr &= static_cast<uint8_t>(~kFlagC);
}

void tell_shown_picture(Runtime& rt) {
  rt.machine.set_shown_picture(
      rt.screen.PictureHeight > 0 ? rt.services.loaded_picture : std::nullopt,
      rt.screen.PictureHeight);
}

void show_title_picture(Runtime& rt) {
  PictureState& ps = rt.pictures;
  ps.TitleMode = true;
  const std::optional<uint16_t> handle = open_picture_file(rt, kTitlePicture);
  if (handle) {
    if (read_picture_record(rt.machine, ps, *handle) && decode_picture(rt)) {
      copy_buffer_planes(rt.machine, ps, uint32_t{kTitlePlaneRows} * kBytesPerLine, 0,
                         ps.LastPictureHeight, kTitlePage, 0);
      set_display_start(rt.machine, rt.screen, kTitlePage);
      wait_vertical_retrace(rt);
      wait_for_fresh_key(rt.machine, Awaited::kTitle);
      // The display must leave the title's page before the loop below clears it, or the erasing
      // would be visible.
      show_front_page(rt);
    }
    rt.machine.dos.close(*handle);
  }
  ps.TitleMode = false;
  // The title's page holds no status line or text: without clearing, pieces of it would show
  // where the status line is later written only on the front page.
  for (uint32_t i = 0; i < kPageBytes; ++i) {
    rt.machine.ega.write(static_cast<uint16_t>(kTitlePage + i), 0);
  }
  ps.PictureBuffer.fill(0);
}

}  // namespace ruvo
