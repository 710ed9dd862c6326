// Menus driven by a headless script, as the bundled game is played from one: the open menu
// looks at the BIOS for keys and must still let the script's next item come, with the mouse
// and with the keyboard pointer, and a script that ends while a menu is open ends the run.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "console/key_wait.h"
#include "screen/pages.h"
#include "frontends/headless/headless_front_end.h"
#include "menus/menu_bar.h"
#include "menus/pointer.h"
#include "pictures/picture_area.h"
#include "services/runtime.h"
#include "machine/program_exit.h"

namespace ruvo {
namespace {

constexpr int kHung = -1;
constexpr int kWaitEnded = -2;  // the editor's wait ended: a word chosen, or a key for it

// The headless front end, with a bound on the frames: a menu that never sees the script's
// next item would otherwise spin for ever.
class BoundedFrontEnd : public HeadlessFrontEnd {
 public:
  using HeadlessFrontEnd::HeadlessFrontEnd;
  void next_frame(Machine& machine) override {
    HeadlessFrontEnd::next_frame(machine);
    if (frames() > 5000) throw ProgramExit{kHung, "the menu never saw the next item"};
  }
};

Script script_of(std::string_view text) {
  auto parsed = parse_script(text);
  EXPECT_TRUE(std::holds_alternative<Script>(parsed));
  return std::holds_alternative<Script>(parsed) ? std::get<Script>(parsed) : Script{};
}

struct Outcome {
  int status = kWaitEnded;  // or the status of the ProgramExit that ended the run
  std::string chosen;
  uint8_t key_left = 0;  // the key that closed the menu, waiting for the editor
};

// No picture: the bar lies at lines 14-34, item k of a panel at lines 14 + 14k to 27 + 14k.
// The pointer starts on the bar over "Goodies".
Outcome run(bool mouse, std::string_view script) {
  BoundedFrontEnd front_end(script_of(script));
  Machine machine(front_end, Drives{}, PrinterDevice{});
  Runtime rt(machine);
  rt.menus.MouseEnabled = mouse;
  if (mouse) machine.mouse.reset();
  machine.bios.set_video_mode(kEgaGraphicsMode);
  build_menus(rt);
  prepare_pointer(rt);
  rt.menus.PointerY = 20;
  set_pointer(rt);
  draw_menu_bar(rt);
  rt.menus.PointerVisible = 0xFF;
  draw_pointer(rt);
  Outcome outcome;
  try {
    // The line editor's wait: a DOS poll, then retraces with the menus and the pointer.
    for (bool done = false; !done;) {
      if (machine.dos.direct_console_input()) throw ProgramExit{kHung, "a key reached DOS"};
      for (int round = 0; round < 8 && !done; ++round) {
        if (machine.bios.key_waiting()) {
          outcome.key_left = machine.bios.key_waiting()->ascii;
          done = true;
          break;
        }
        wait_vertical_retrace(rt);
        done = choose_from_menus(rt);
        drag_picture_edge(rt, track_pointer(rt));
      }
    }
  } catch (const ProgramExit& exit) {
    outcome.status = exit.status;
  }
  const ConsoleState& c = rt.console;
  outcome.chosen.assign(c.InputLine.begin(), c.InputLine.begin() + c.InputLength);
  return outcome;
}

TEST(MenuScript, ItemsAreChosenWithTheMouseAndWithTheKeyPointer) {
  const struct {
    bool mouse;
    const char* script;
  } cases[] = {
      {true, "{click 600 20}{click 600 46}"},
      {true, "{click 600 20}{wait 30}{mouse 600 46}{left down}{left up}"},
      {false, "{F9}{F8}{F8}{F9}"},
      {false, "{F9}{wait 30}{F8}{F8}{F9}"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run(c.mouse, c.script);
    EXPECT_EQ(outcome.status, kWaitEnded) << c.script;
    EXPECT_EQ(outcome.chosen, "Credits") << c.script;
  }
}

TEST(MenuScript, ALetterClosesTheOpenMenuAndWaitsForTheEditor) {
  for (const bool mouse : {true, false}) {
    const Outcome outcome = run(mouse, mouse ? "{click 600 20}l" : "{F9}{F8}l");
    EXPECT_EQ(outcome.status, kWaitEnded) << mouse;
    EXPECT_EQ(outcome.chosen, "") << mouse;
    EXPECT_EQ(outcome.key_left, 'l') << mouse;
  }
}

TEST(MenuScript, AScriptThatEndsWhileAMenuIsOpenEndsTheRun) {
  EXPECT_EQ(run(true, "{click 600 20}").status, kExitInputEnded);
  EXPECT_EQ(run(false, "{F9}").status, kExitInputEnded);
  EXPECT_EQ(run(false, "{F9}{F8}").status, kExitInputEnded);
}

}  // namespace
}  // namespace ruvo
