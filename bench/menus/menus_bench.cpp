// The menus' drawing, measured without the retrace waits (the test front end's frames pass at
// once): a menu's 14 + 14 frames must cost far less than the retraces they wait for.
#include <benchmark/benchmark.h>

#include "pictures/picture_area.h"
#include "keyboard/key_bytes.h"
#include "menu_rig.h"

namespace ruvo::test {
namespace {

void BM_DrawMenuBar(benchmark::State& state) {
  auto rig = make_rig(false);
  for (auto _ : state) draw_menu_bar(rig->rt);
}
BENCHMARK(BM_DrawMenuBar);

// One ordinary move of the mouse pointer: erase, clamp, set and draw.
void BM_TrackPointerMove(benchmark::State& state) {
  auto rig = make_rig(true);
  int16_t x = 0;
  for (auto _ : state) {
    x = static_cast<int16_t>((x + 7) % 600);
    rig->machine.mouse.host_move(x, 200);
    drag_picture_edge(rig->rt, track_pointer(rig->rt));
  }
}
BENCHMARK(BM_TrackPointerMove);

// F9 on the bar opens menu 0; a letter closes it: unroll, highlight, roll-up.
void BM_MenuOpenAndClose(benchmark::State& state) {
  auto rig = make_rig(false);
  Runtime& rt = rig->rt;
  erase_pointer(rt);
  rt.menus.PointerX = 80;
  rt.menus.PointerY = 14;
  set_pointer(rt);
  draw_pointer(rt);
  rig->front_end.frame_limit = ~uint64_t{0};
  for (auto _ : state) {
    const uint64_t now = rig->front_end.frame;
    rig->at(now + 1, [](Machine& m) { press_function_key(m, key_bytes::kF9); });
    rig->at(now + 20, [](Machine& m) { press(m, 'x', 0x2D); });
    rig->wait_like_editor();
    rt.machine.keyboard.clear();
    erase_pointer(rt);
    rt.menus.PointerY = 14;  // back onto the bar
    set_pointer(rt);
    draw_pointer(rt);
  }
}
BENCHMARK(BM_MenuOpenAndClose);

}  // namespace
}  // namespace ruvo::test
