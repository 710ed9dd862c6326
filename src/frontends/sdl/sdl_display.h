#pragma once
// The window and its picture: the 640x350 screen shown at 4:3, first enlarged by whole
// multiples with nearest pixels, then smoothly to the space available, so pixels stay sharp.
//
// The picture is scaled on the CPU into the window's own surface, which the display server
// takes as it is: no OpenGL driver is loaded (it would cost tens of megabytes and a slower
// start), and only the rows that changed are sent, so a blinking cursor costs a few rows.
// A whole frame at 2880x2160 takes about 5 ms (bench/idle/scaler_bench).

#include <SDL.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frontends/sdl/sdl_overlay.h"
#include "frontends/sdl/sdl_window_placement.h"
#include "frontends/sdl/sharp_scaler.h"
#include "machine/ega.h"

namespace ruvo {

class SdlDisplay {
 public:
  // `glyphs`: the game's font, for the overlay.
  explicit SdlDisplay(std::span<const Glyph> glyphs) : overlay_(glyphs) {}
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
  ~SdlDisplay();
  // Opens the window; `error` tells why when it fails (no display). `scale` > 0 sets its size
  // (multiples of 640x480); otherwise the remembered size, or the largest multiple up to
  // three that fits. It opens where it was remembered, when that place is on a display.
  bool open(const std::string& title, int scale, const std::optional<WindowPlacement>& remembered,
            std::string& error);
  // Where the window is now, for the next run (its place before it went fullscreen).
  WindowPlacement placement() const;
  // Once the window manager has framed the window: a remembered place that the frame pushed
  // the window's inside away from is asked for again, so the inside stands where it stood.
  void settle_place();

  // Shows the adapter's picture where it differs from the one on the screen (`force`: all),
  // with the overlay over it.
  // `written`: the lines [first, end) that may differ from those shown, the others being as
  // shown (Ega::changed_lines since the last present).
  void present(const Ega& ega, bool force = false,
               std::pair<int, int> written = {0, kScreenHeight});
  void toggle_fullscreen();
  void invalidate() { shown_valid_ = false; }  // the window was resized or uncovered
  // The window shows the page and the overlay as they are: a present would change nothing.
  bool shows(const Ega& ega, std::pair<int, int> written) const {
    const auto [first, end] = changed_lines(ega, written);
    return first == end;
  }
  // Window coordinates to screen pixels and back (clamped to the screen).
  SDL_Point to_screen(int window_x, int window_y) const;
  SDL_Point to_window(int screen_x, int screen_y) const;
  SDL_Window* window() const { return window_; }
  Overlay& overlay() { return overlay_; }
  const Overlay& overlay() const { return overlay_; }

  // The picture as the window shows it (4:3 at the window's size, with the overlay), as
  // 0x00RRGGBB pixels; `width` and `height` say its size.
  std::vector<uint32_t> shown_picture(int& width, int& height) const;

 private:
  SDL_Rect destination() const;  // the 4:3 picture inside the window
  // The lines [first, end) that differ from what is on the screen; first == end if none.
  // The lines [first, end) among those `written` that differ from those shown (all of them
  // when the start address, the palette, the blanking or the overlay changed; first == end
  // when none).
  std::pair<int, int> changed_lines(const Ega& ega, std::pair<int, int> written) const;
  bool line_changed(const Ega& ega, int line) const;
  // The start address, the palette, the blanking and the overlay are as shown.
  bool shows_all_but_lines(const Ega& ega) const;
  void remember_shown(const Ega& ega, int first, int end);
  void draw_on_surface(int first, int end, bool whole);

  SDL_Window* window_ = nullptr;
  WindowPlacement windowed_;              // the window's place when it last went fullscreen
  std::optional<SDL_Point> asked_place_;  // the remembered place, until the window is framed
  Overlay overlay_;
  SharpScaler scaler_;
  SDL_Rect scaled_for_{};
  std::vector<uint32_t> rows_;  // scaled rows for a surface of another pixel format
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(std::size_t{kScreenWidth} * kScreenHeight);

  // What is on the screen, so that only lines that really changed are redrawn (a blinking
  // cursor changes two lines, and is inverted back and forth within one frame).
  bool shown_valid_ = false;
  std::vector<uint32_t> shown_page_ = std::vector<uint32_t>(kPageBytes);
  std::array<uint8_t, 16> shown_palette_{};
  uint16_t shown_start_ = 0;
  bool shown_blank_ = false;
  uint64_t shown_overlay_ = 0;
};

}  // namespace ruvo
