#pragma once
// A Runtime on our machine with a small scripted front end, and readers for the text the
// console drew into the EGA planes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_state.h"
#include "machine/front_end.h"
#include "machine/program_exit.h"
#include "read_file.h"
#include "screen/font.h"
#include "services/runtime.h"

namespace ruvo::test {

// Counts frames and bells; when the program polls for a key and none is left, the next
// scripted key arrives (a blank KeyStroke{} lets one poll find nothing), and when the script is
// used up the run ends as a headless run would.
class ScriptFrontEnd : public FrontEnd {
 public:
  void next_frame(Machine&) override { ++frames; }
  void player_awaited(Machine& machine, const PlayerWait&) override {
    ++idle_polls;
    if (mouse_active()) return;  // keys wait until the mouse has done its part
    if (next_key < pending.size()) {
      const KeyStroke key = pending[next_key++];
      if (key.ascii != 0 || key.scan != 0) machine.keyboard.push(key);
      return;
    }
    throw ProgramExit{kExitInputEnded, "script ended"};
  }
  void bell() override { ++bells; }
  // Each mouse step holds for a number of driver reads.
  void mouse_read(Machine& machine) override {
    if (!mouse_active()) return;
    MouseStep& step = mouse_steps[next_mouse_step];
    machine.mouse.host_move(step.x, step.y);
    machine.mouse.host_buttons(step.buttons);
    if (--step.reads == 0) ++next_mouse_step;
  }

  struct MouseStep {
    int16_t x, y;
    uint16_t buttons;
    int reads;
  };
  bool mouse_active() const {
    return next_key >= mouse_after_key && next_mouse_step < mouse_steps.size();
  }

  std::vector<KeyStroke> pending;  // delivered one per idle poll
  size_t next_key = 0;
  std::vector<MouseStep> mouse_steps;  // played once the first mouse_after_key keys are taken
  size_t next_mouse_step = 0, mouse_after_key = 0;
  int frames = 0, bells = 0, idle_polls = 0;
};

inline KeyStroke plain(char c) {
  return {static_cast<uint8_t>(c), 0};
}
inline KeyStroke extended(uint8_t scan) {
  return {0, scan};
}

class ConsoleTest : public ::testing::Test {
 protected:
  explicit ConsoleTest(bool with_printer = true) {
    // Test processes run side by side: the name is the process's own.
    printer_file_ = std::filesystem::temp_directory_path() /
                    ("ruvo-console-" + std::to_string(getpid()) + ".prn");
    std::filesystem::remove(printer_file_);
    machine_ = std::make_unique<Machine>(
        front_end_, Drives{}, with_printer ? PrinterDevice(printer_file_) : PrinterDevice());
    rt_ = std::make_unique<Runtime>(*machine_);
    rt_->screen.CrtPort = 0x3D4;
    rt_->screen.CrtStatusPort = 0x3DA;
  }
  ~ConsoleTest() override {
    rt_.reset();
    machine_.reset();
    std::filesystem::remove(printer_file_);
  }

  Runtime& rt() { return *rt_; }
  ConsoleState& con() { return rt_->console; }
  ScreenState& scr() { return rt_->screen; }
  Ega& ega() { return machine_->ega; }

  // Keys typed before the program looks (they wait in the BIOS buffer).
  void type(std::string_view keys) {
    for (char c : keys) machine_->keyboard.push(plain(c));
  }
  // Keys that arrive one at a time while the program waits.
  void script(std::vector<KeyStroke> keys) {
    front_end_.pending.insert(front_end_.pending.end(), keys.begin(), keys.end());
  }
  void script_text(std::string_view text) {
    for (char c : text) front_end_.pending.push_back(plain(c));
  }

  // The character drawn in a cell of a page, in all four planes ('?' when it is no glyph).
  char cell(uint16_t page, int row, int column) {
    const uint16_t base = static_cast<uint16_t>(page + kRowBytes * row + column);
    for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
      if (code == '_') continue;
      const auto glyph = font_glyph(static_cast<uint8_t>(code));
      bool same = true;
      for (int k = 0; k < kGlyphHeight && same; ++k) {
        const uint16_t at = static_cast<uint16_t>(base + kBytesPerLine * k);
        for (int plane = 0; plane < 4; ++plane) same &= ega().plane_byte(plane, at) == glyph[k];
      }
      if (same) return static_cast<char>(code);
    }
    return '?';
  }
  // A text row without its trailing blanks.
  std::string row(int r, uint16_t page) {
    std::string text;
    for (int c = 0; c < kColumns; ++c) text += cell(page, r, c);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::string row(int r) { return row(r, scr().FrontPage); }
  // The rows of the front page from first to last, each without trailing blanks.
  std::vector<std::string> rows(int first, int last) {
    std::vector<std::string> out;
    for (int r = first; r <= last; ++r) out.push_back(row(r));
    return out;
  }

  // The machine's transcript, its lines ended by CR LF again.
  std::string transcript_text() {
    std::string text;
    for (const std::string& line : machine_->transcript.lines()) text += line + "\r\n";
    return text + machine_->transcript.partial();
  }
  std::string printed() { return test::read_file(printer_file_); }

  ScriptFrontEnd front_end_;
  std::filesystem::path printer_file_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace ruvo::test
