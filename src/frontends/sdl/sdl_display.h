#pragma once
// The window and its picture: the 640x350 screen shown at 4:3, first scaled by whole
// multiples with nearest pixels, then smoothly to the space available, so pixels stay sharp.

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "startup/platform/ega.h"

namespace ruvo {

class SdlDisplay {
 public:
  // Opens the window; `error` tells why when it fails (no display).
  SdlDisplay() = default;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
  ~SdlDisplay();
  bool open(const std::string& title, int scale, std::string& error);

  // Shows the adapter's picture if it differs from the one on the screen (`force`: always).
  void present(const Ega& ega, bool force = false);
  void toggle_fullscreen();
  void invalidate() { shown_valid_ = false; }  // the window was resized or uncovered
  // Window coordinates to screen pixels and back (clamped to the screen).
  SDL_Point to_screen(int window_x, int window_y) const;
  SDL_Point to_window(int screen_x, int screen_y) const;
  SDL_Window* window() const { return window_; }
  uint32_t window_id() const { return SDL_GetWindowID(window_); }

 private:
  SDL_Rect destination() const;  // the 4:3 picture inside the window
  bool same_as_shown(const Ega& ega) const;
  void remember_shown(const Ega& ega);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;  // 640x350, the adapter's picture
  SDL_Texture* sharp_ = nullptr;   // whole multiples of it
  int sharp_x_ = 0, sharp_y_ = 0;
  std::vector<uint8_t> rgb_ = std::vector<uint8_t>(std::size_t{kScreenWidth} * kScreenHeight * 3);

  // What is on the screen, to skip frames whose picture has not really changed (a blinking
  // cursor is inverted back and forth within one frame).
  bool shown_valid_ = false;
  std::vector<uint32_t> shown_page_ = std::vector<uint32_t>(kPageBytes);
  std::array<uint8_t, 16> shown_palette_{};
  uint16_t shown_start_ = 0;
  bool shown_blank_ = false;
};

}  // namespace ruvo
