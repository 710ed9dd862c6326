// The menus and the pointer through the line editor, driven by headless scripts: a chosen word
// is the line the game reads, the text typed before it comes back at the next line, MenusOff
// keeps the menus shut, and the key pointer drags the picture edge while a line is edited.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "console/line_input.h"
#include "console/screen_text.h"
#include "frontends/headless/headless_front_end.h"
#include "machine/program_exit.h"
#include "menu_rig.h"
#include "menus/menu_bar.h"
#include "menus/pointer.h"
#include "screen_text.h"
#include "services/runtime.h"

namespace ruvo::test {
namespace {

// A script that has not been played out after this many frames has hung the program.
class BoundedFrontEnd : public HeadlessFrontEnd {
 public:
  using HeadlessFrontEnd::HeadlessFrontEnd;
  void next_frame(Machine& machine) override {
    HeadlessFrontEnd::next_frame(machine);
    if (frames() > 20000) throw ProgramExit{kExitInputEnded, "the script hung", false};
  }
};

struct ScriptedLines {
  ScriptedLines(std::string_view script, bool mouse)
      : front_end(std::get<Script>(parse_script(script))) {
    rt.menus.MouseEnabled = mouse;
    if (mouse) machine.mouse.reset();
    machine.bios.set_video_mode(kEgaGraphicsMode);
    build_menus(rt);
    prepare_pointer(rt);
    draw_menu_bar(rt);
  }

  // The line as the game receives it, up to and including its CR.
  std::string game_reads(uint8_t menus_off = 0) {
    std::string line;
    for (uint8_t ch = 0; ch != '\r';) line += static_cast<char>(ch = next_line_char(rt, menus_off));
    return line;
  }

  std::string screen_row(int row) {
    const std::string text = read_screen_text(machine.ega);
    std::size_t start = 0;
    for (int r = 0; r < row; ++r) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
  }

  BoundedFrontEnd front_end;
  Machine machine{front_end, Drives{}, PrinterDevice{}};
  Runtime rt{machine};
};

TEST(MenuLine, ChoosingSaveWithExaTypedSubmitsSaveAndRecallsExa) {
  auto t = std::make_unique<ScriptedLines>("exa{click 80 20}{mouse 80 33}{click 80 33}m\n", true);
  EXPECT_EQ(t->game_reads(), "Save\r");
  EXPECT_EQ(t->screen_row(9), "Save") << "the word written where 'exa' stood";
  put_char(t->rt, '\r');
  EXPECT_EQ(t->game_reads(), "exam\r") << "the next line starts with 'exa', the cursor after it";
  EXPECT_EQ(t->screen_row(10), "exam");
}

TEST(MenuLine, MenusOffKeepsTheMenusShut) {
  auto t = std::make_unique<ScriptedLines>("{click 620 20}{wait 30}look\n", true);
  EXPECT_EQ(t->game_reads(1), "look\r");
  EXPECT_EQ(t->rt.menus.OpenMenu, 0) << "menu 3 was never opened";
  EXPECT_EQ(t->rt.console.MenuChoiceMark, 0);
}

TEST(MenuLine, KeyPointerWalksUpToTheBarAndDragsItWhileALineIsEdited) {
  std::string script;
  for (int i = 0; i < 25; ++i) script += "{F7}";
  script += "{F8}{F8}{F5}go\n";
  auto t = std::make_unique<ScriptedLines>(script, false);
  EXPECT_EQ(t->game_reads(), "go\r");
  EXPECT_EQ(t->rt.screen.PictureHeight, 24);
  EXPECT_EQ(t->rt.menus.PointerY, 14 + 24);
  EXPECT_EQ(t->rt.menus.PointerX, 592);
}

// Keys at chosen frames: the letter that closes the menu is then typed into the line.
TEST(MenuLine, ALetterKeyClosesTheMenuAndIsTyped) {
  auto rig = make_rig(true);
  rig->at(1, [](Machine& m) { m.mouse.host_move(620, 20); });
  rig->at(2, [](Machine& m) { m.mouse.host_buttons(kLeftButton); });
  rig->at(3, [](Machine& m) { m.mouse.host_buttons(0); });
  rig->at(30, [](Machine& m) { press(m, 'x', 0x2D); });
  rig->at(60, [](Machine& m) { press(m, '\r', 0x1C); });
  std::string line;
  for (uint8_t ch = 0; ch != '\r';) line += static_cast<char>(ch = next_line_char(rig->rt, 0));
  EXPECT_EQ(line, "x\r");
  EXPECT_EQ(rig->rt.console.MenuChoiceMark, 0);
  EXPECT_EQ(rig->rt.menus.OpenMenu, 3) << "the menu did open";
}

}  // namespace
}  // namespace ruvo::test
