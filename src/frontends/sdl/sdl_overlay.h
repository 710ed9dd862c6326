#pragma once
// Text over the window's picture: notices of the window itself (where a screenshot went, an
// undo), the text read back and the question before the game starts, drawn with the game's
// own font onto the frame the window shows, never into the adapter's memory, so the game sees
// nothing of them.
//
// Each layer is a block of text rows placed on the screen's 25 text rows; layers are drawn
// in the order of their ids, a later one over an earlier one. A row is drawn white on a dark
// band across the whole screen, cut at 80 characters.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frontends/capture/screen_capture.h"

namespace ruvo {

enum class OverlayLayer : uint8_t {
  kLookedFor,   // while a prompt waits: the host files the program looked for in vain
  kNotice,      // a short notice (the screenshot, an undo)
  kScrollback,  // the main window's text read back
  kQuestion,    // a question to the player before the game starts (continue where they left?)
};

class Overlay {
 public:
  explicit Overlay(std::span<const Glyph> glyphs);

  // Shows `rows` on `layer` from text row `top` down (rows beyond the screen are cut);
  // replaces what the layer showed.
  void show(OverlayLayer layer, int top, std::vector<std::string> rows);
  void hide(OverlayLayer layer);
  bool shows(OverlayLayer layer) const { return layers_.contains(layer); }
  // Changes at every show and hide, so the window knows to draw the whole frame again.
  uint64_t generation() const { return generation_; }
  // Draws onto the lines [first_line, end_line) of a 640x350 frame of 0x00RRGGBB pixels.
  void draw(std::span<uint32_t> frame, int first_line, int end_line) const;

 private:
  struct Block {
    int top = 0;
    std::vector<std::string> rows;
  };
  void draw_row(std::span<uint32_t> frame, int row, const std::string& text, int first_line,
                int end_line) const;

  std::array<std::array<uint8_t, kCellLines>, 256> glyphs_{};
  std::map<OverlayLayer, Block> layers_;
  uint64_t generation_ = 0;
};

}  // namespace ruvo
