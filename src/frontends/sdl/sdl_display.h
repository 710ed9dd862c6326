#pragma once
// The window and its picture: the 640x350 screen shown at 4:3, first enlarged by whole
// multiples with nearest pixels, then smoothly to the space available, so pixels stay sharp.
//
// With a graphics processor the renderer does the scaling. Where OpenGL is only a software
// rasteriser (a virtual X server, a machine without a GPU) the picture is scaled on the CPU
// into the window's own surface instead, and only the rows that changed are sent: a
// blinking cursor then costs a few rows, not a frame through the rasteriser's threads.

#include <SDL.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "frontends/sdl/sharp_scaler.h"
#include "machine/ega.h"

namespace ruvo {

class SdlDisplay {
 public:
  SdlDisplay() = default;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
  ~SdlDisplay();
  // Opens the window; `error` tells why when it fails (no display).
  bool open(const std::string& title, int scale, std::string& error);

  // Shows the adapter's picture where it differs from the one on the screen (`force`: all).
  void present(const Ega& ega, bool force = false);
  void toggle_fullscreen();
  void invalidate() { shown_valid_ = false; }  // the window was resized or uncovered
  // Window coordinates to screen pixels and back (clamped to the screen).
  SDL_Point to_screen(int window_x, int window_y) const;
  SDL_Point to_window(int screen_x, int screen_y) const;
  SDL_Window* window() const { return window_; }

 private:
  SDL_Point output_size() const;  // in pixels
  SDL_Rect destination() const;   // the 4:3 picture inside the output
  // The lines [first, end) that differ from what is on the screen; first == end if none.
  std::pair<int, int> changed_lines(const Ega& ega) const;
  void remember_shown(const Ega& ega, int first, int end);
  void draw_with_renderer(int first, int end);
  void draw_on_surface(int first, int end, bool whole);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // none: the CPU path
  SDL_Texture* screen_ = nullptr;     // 640x350, the adapter's picture
  SDL_Texture* sharp_ = nullptr;      // whole multiples of it
  int sharp_x_ = 0, sharp_y_ = 0;
  SharpScaler scaler_;
  SDL_Rect scaled_for_{};
  std::vector<uint32_t> row_;
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(std::size_t{kScreenWidth} * kScreenHeight);

  // What is on the screen, so that only lines that really changed are redrawn (a blinking
  // cursor changes two lines, and is inverted back and forth within one frame).
  bool shown_valid_ = false;
  std::vector<uint32_t> shown_page_ = std::vector<uint32_t>(kPageBytes);
  std::array<uint8_t, 16> shown_palette_{};
  uint16_t shown_start_ = 0;
  bool shown_blank_ = false;
};

}  // namespace ruvo
