#pragma once
// A Runtime on our machine with a front end that runs scripted events at chosen frames and
// can record the shown page (plane 0) at every retrace.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "console/key_wait.h"
#include "screen/pages.h"
#include "keyboard/key_bytes.h"
#include "menus/menu_bar.h"
#include "menus/pointer.h"
#include "pictures/picture_area.h"
#include "services/runtime.h"
#include "machine/front_end.h"
#include "machine/program_exit.h"

namespace ruvo::test {

using ShownPage = std::vector<uint8_t>;  // plane 0 of the shown page, kPageBytes bytes

class ScriptFrontEnd : public FrontEnd {
 public:
  // Events run at the start of the retrace with that number (the first retrace is 1).
  std::multimap<uint64_t, std::function<void(Machine&)>> events;
  bool recording = false;
  std::vector<ShownPage> shown;  // one per retrace while recording
  uint64_t frame = 0;
  uint64_t frame_limit = 5000;  // a test that waits longer than this has hung

  void next_frame(Machine& machine) override {
    ++frame;
    if (recording) {
      ShownPage page(kPageBytes);
      for (uint16_t i = 0; i < kPageBytes; ++i)
        page[i] = machine.ega.plane_byte(0, static_cast<uint16_t>(machine.ega.start_address() + i));
      shown.push_back(std::move(page));
    }
    const auto [first, last] = events.equal_range(frame);
    for (auto it = first; it != last; ++it) it->second(machine);
    events.erase(first, last);
    if (frame > frame_limit) throw ProgramExit{kExitInputEnded, "test script ran out"};
  }
  void player_awaited(Machine&, const PlayerWait&) override {}
};

// Scripted input, as a front end feeds it.
inline void press(Machine& m, uint8_t ascii, uint8_t scan = 0) {
  m.keyboard.push({ascii, scan});
}
inline void press_function_key(Machine& m, uint8_t key_byte) {
  m.keyboard.push({0, static_cast<uint8_t>(key_byte & 0x7F)});
}

struct MenuRig {
  explicit MenuRig(bool mouse) {
    rt.menus.MouseEnabled = mouse;
    if (mouse) rt.machine.mouse.reset();
    rt.machine.bios.set_video_mode(kEgaGraphicsMode);
    fill_text_area(0);
    fill_text_area(0x8000);
    build_menus(rt);
    prepare_pointer(rt);
    draw_menu_bar(rt);
    rt.menus.PointerVisible = 0xFF;
    draw_pointer(rt);
  }

  // Text-like contents below the status line, so that transparency and restoring show.
  void fill_text_area(uint16_t page) {
    for (uint16_t i = kRowBytes; i < kPageBytes; ++i)
      rt.machine.ega.write(static_cast<uint16_t>(page + i),
                           static_cast<uint8_t>((i * 37 + (i >> 7) * 11) ^ (i >> 3)));
  }

  uint8_t screen(uint16_t offset) {
    return rt.machine.ega.plane_byte(0, static_cast<uint16_t>(rt.screen.FrontPage + offset));
  }
  ShownPage front_page() {
    ShownPage page(kPageBytes);
    for (uint16_t i = 0; i < kPageBytes; ++i) page[i] = screen(i);
    return page;
  }
  bool planes_equal(uint16_t offset) {
    const uint16_t at = static_cast<uint16_t>(rt.screen.FrontPage + offset);
    const uint8_t p0 = rt.machine.ega.plane_byte(0, at);
    for (int p = 1; p < 4; ++p)
      if (rt.machine.ega.plane_byte(p, at) != p0) return false;
    return true;
  }

  // What the line editor's wait does at each retrace while no key has come: the menus, then
  // the pointer. Returns true when a word was chosen, false when a key waits for the editor.
  bool wait_like_editor() {
    for (;;) {
      wait_vertical_retrace(rt);
      if (!rt.console.MenusOff && choose_from_menus(rt)) return true;
      drag_picture_edge(rt, track_pointer(rt));
      if (rt.machine.keyboard.peek()) {
        const uint8_t scan = rt.machine.keyboard.peek()->scan;
        const uint8_t key = static_cast<uint8_t>(scan | 0x80);
        if (rt.machine.keyboard.peek()->ascii != 0 || key < key_bytes::kF5 || key > key_bytes::kF9) return false;
      }
    }
  }

  void at(uint64_t frame, std::function<void(Machine&)> event) {
    front_end.events.emplace(frame, std::move(event));
  }

  ScriptFrontEnd front_end;
  Machine machine{front_end, Drives{}, PrinterDevice{}};
  Runtime rt{machine};
};

inline std::unique_ptr<MenuRig> make_rig(bool mouse) {
  return std::make_unique<MenuRig>(mouse);
}

}  // namespace ruvo::test
