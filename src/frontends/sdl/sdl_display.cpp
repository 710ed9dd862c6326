// Window, renderer and the two-stage scaling.
#include "frontends/sdl/sdl_display.h"

#include <algorithm>
#include <cmath>

namespace ruvo {
namespace {

constexpr int kAspectWidth = 640, kAspectHeight = 480;  // 4:3: EGA pixels are taller than wide

uint16_t page_offset(const Ega& ega, int i) {
  return static_cast<uint16_t>(ega.start_address() + i);
}

}  // namespace

bool SdlDisplay::open(const std::string& title, int scale, std::string& error) {
  if (scale <= 0) {
    // The largest whole multiple that fits in most of the desktop.
    SDL_Rect usable{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = std::max(
        1, std::min((usable.w * 9 / 10) / kAspectWidth, (usable.h * 9 / 10) / kAspectHeight));
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kAspectWidth * scale, kAspectHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer_)
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
  if (!screen_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  return true;
}

SdlDisplay::~SdlDisplay() {
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (screen_) SDL_DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

SDL_Rect SdlDisplay::destination() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  int dw = w, dh = w * kAspectHeight / kAspectWidth;
  if (dh > h) dh = h, dw = h * kAspectWidth / kAspectHeight;
  return {(w - dw) / 2, (h - dh) / 2, std::max(dw, 1), std::max(dh, 1)};
}

SDL_Point SdlDisplay::to_screen(int window_x, int window_y) const {
  // Mouse events come in window coordinates, the picture is placed in renderer pixels.
  int ww = 1, wh = 1, rw = 1, rh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &rw, &rh);
  const SDL_Rect d = destination();
  const int x = (window_x * rw / std::max(ww, 1) - d.x) * kScreenWidth / d.w;
  const int y = (window_y * rh / std::max(wh, 1) - d.y) * kScreenHeight / d.h;
  return {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

SDL_Point SdlDisplay::to_window(int screen_x, int screen_y) const {
  int ww = 1, wh = 1, rw = 1, rh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &rw, &rh);
  const SDL_Rect d = destination();
  // The centre of the screen pixel, so that mapping back gives the same pixel.
  const int rx = d.x + (2 * screen_x + 1) * d.w / (2 * kScreenWidth);
  const int ry = d.y + (2 * screen_y + 1) * d.h / (2 * kScreenHeight);
  return {rx * ww / std::max(rw, 1), ry * wh / std::max(rh, 1)};
}

bool SdlDisplay::same_as_shown(const Ega& ega) const {
  if (!shown_valid_ || ega.start_address() != shown_start_ || ega.blanked() != shown_blank_ ||
      ega.palette() != shown_palette_)
    return false;
  for (int i = 0; i < kPageBytes; ++i)
    if (ega.plane_word(page_offset(ega, i)) != shown_page_[i]) return false;
  return true;
}

void SdlDisplay::remember_shown(const Ega& ega) {
  for (int i = 0; i < kPageBytes; ++i) shown_page_[i] = ega.plane_word(page_offset(ega, i));
  shown_palette_ = ega.palette();
  shown_start_ = ega.start_address();
  shown_blank_ = ega.blanked();
  shown_valid_ = true;
}

void SdlDisplay::present(const Ega& ega, bool force) {
  if (!force && same_as_shown(ega)) return;
  remember_shown(ega);
  ega.render_rgb(rgb_);
  SDL_UpdateTexture(screen_, nullptr, rgb_.data(), kScreenWidth * 3);

  const SDL_Rect d = destination();
  const int factor_x =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(d.w) / kScreenWidth)));
  const int factor_y =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(d.h) / kScreenHeight)));
  if (!sharp_ || factor_x != sharp_x_ || factor_y != sharp_y_) {
    if (sharp_) SDL_DestroyTexture(sharp_);
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                               kScreenWidth * factor_x, kScreenHeight * factor_y);
    if (sharp_) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    sharp_x_ = factor_x, sharp_y_ = factor_y;
  }
  SDL_Texture* source = screen_;
  if (sharp_ && SDL_SetRenderTarget(renderer_, sharp_) == 0) {
    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    source = sharp_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, source, nullptr, &d);
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  shown_valid_ = false;
}

}  // namespace ruvo
