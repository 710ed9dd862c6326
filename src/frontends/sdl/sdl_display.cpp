// Window, the choice between renderer and CPU scaling, and the redraw of changed lines.
#include "frontends/sdl/sdl_display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ruvo {
namespace {

constexpr int kAspectWidth = 640, kAspectHeight = 480;  // 4:3: EGA pixels are taller than wide
constexpr unsigned kGlRenderer = 0x1F01;

uint16_t page_offset(const Ega& ega, int i) {
  return static_cast<uint16_t>(ega.start_address() + i);
}

// Whether OpenGL here is a software rasteriser, asked of a small hidden window.
bool software_opengl() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!probe) return true;
  bool software = true;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
    const std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
    software = renderer.empty() || renderer.find("llvmpipe") != std::string::npos ||
               renderer.find("softpipe") != std::string::npos ||
               renderer.find("Software") != std::string::npos;
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return software;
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
  const bool use_renderer = !software_opengl();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kAspectWidth * scale, kAspectHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  if (use_renderer) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_)
      screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenWidth, kScreenHeight);
    if (renderer_ && screen_) return true;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  // The window's own surface, sent to the display server as it is (no OpenGL behind it).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window_)) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

SdlDisplay::~SdlDisplay() {
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (screen_) SDL_DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

SDL_Point SdlDisplay::output_size() const {
  SDL_Point size{1, 1};
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  } else {
    SDL_GetWindowSize(window_, &size.x, &size.y);
  }
  return {std::max(size.x, 1), std::max(size.y, 1)};
}

SDL_Rect SdlDisplay::destination() const {
  const SDL_Point size = output_size();
  int dw = size.x, dh = size.x * kAspectHeight / kAspectWidth;
  if (dh > size.y) dh = size.y, dw = size.y * kAspectWidth / kAspectHeight;
  dw = std::max(dw, 1), dh = std::max(dh, 1);
  return {(size.x - dw) / 2, (size.y - dh) / 2, dw, dh};
}

SDL_Point SdlDisplay::to_screen(int window_x, int window_y) const {
  // Mouse events come in window coordinates, the picture is placed in output pixels.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const SDL_Point size = output_size();
  const SDL_Rect d = destination();
  const int x = (window_x * size.x / std::max(ww, 1) - d.x) * kScreenWidth / d.w;
  const int y = (window_y * size.y / std::max(wh, 1) - d.y) * kScreenHeight / d.h;
  return {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

SDL_Point SdlDisplay::to_window(int screen_x, int screen_y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const SDL_Point size = output_size();
  const SDL_Rect d = destination();
  // The centre of the screen pixel, so that mapping back gives the same pixel.
  const int ox = d.x + (2 * screen_x + 1) * d.w / (2 * kScreenWidth);
  const int oy = d.y + (2 * screen_y + 1) * d.h / (2 * kScreenHeight);
  return {ox * ww / size.x, oy * wh / size.y};
}

std::pair<int, int> SdlDisplay::changed_lines(const Ega& ega) const {
  if (!shown_valid_ || ega.start_address() != shown_start_ || ega.blanked() != shown_blank_ ||
      ega.palette() != shown_palette_)
    return {0, kScreenHeight};
  int first = kScreenHeight, end = 0;
  for (int line = 0; line < kScreenHeight; ++line) {
    for (int column = 0; column < kBytesPerLine; ++column) {
      const int i = line * kBytesPerLine + column;
      if (ega.plane_word(page_offset(ega, i)) != shown_page_[i]) {
        first = std::min(first, line);
        end = line + 1;
        break;
      }
    }
  }
  return {std::min(first, end), end};
}

void SdlDisplay::remember_shown(const Ega& ega, int first, int end) {
  for (int i = first * kBytesPerLine; i < end * kBytesPerLine; ++i)
    shown_page_[i] = ega.plane_word(page_offset(ega, i));
  shown_palette_ = ega.palette();
  shown_start_ = ega.start_address();
  shown_blank_ = ega.blanked();
  shown_valid_ = true;
}

void SdlDisplay::present(const Ega& ega, bool force) {
  const bool whole = force || !shown_valid_;
  auto [first, end] = force ? std::pair{0, int{kScreenHeight}} : changed_lines(ega);
  if (first == end) return;
  remember_shown(ega, first, end);
  std::span<uint32_t> lines(pixels_.data() + first * kScreenWidth,
                            std::size_t{kScreenWidth} * (end - first));
  ega.render_xrgb(lines, first, end - first);
  if (renderer_) {
    const SDL_Rect rect{0, first, kScreenWidth, end - first};
    SDL_UpdateTexture(screen_, &rect, lines.data(), kScreenWidth * 4);
    draw_with_renderer(first, end);
  } else {
    draw_on_surface(first, end, whole);
  }
}

// Whole multiples with nearest pixels into `sharp_`, then smoothly to the window; at one
// multiple the first step is left out.
void SdlDisplay::draw_with_renderer(int, int) {
  const SDL_Rect d = destination();
  const int factor_x =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(d.w) / kScreenWidth)));
  const int factor_y =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(d.h) / kScreenHeight)));
  SDL_Texture* source = screen_;
  if (factor_x > 1 || factor_y > 1) {
    if (!sharp_ || factor_x != sharp_x_ || factor_y != sharp_y_) {
      if (sharp_) SDL_DestroyTexture(sharp_);
      sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                 kScreenWidth * factor_x, kScreenHeight * factor_y);
      if (sharp_) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
      sharp_x_ = factor_x, sharp_y_ = factor_y;
    }
    if (sharp_ && SDL_SetRenderTarget(renderer_, sharp_) == 0) {
      SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
      SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      source = sharp_;
    }
  }
  if (source == screen_) SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, source, nullptr, &d);
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::draw_on_surface(int first, int end, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // follows the window's size
  if (!surface) return;
  const SDL_Rect d = destination();
  if (d.x != scaled_for_.x || d.y != scaled_for_.y || d.w != scaled_for_.w ||
      d.h != scaled_for_.h) {
    scaler_.resize(kScreenWidth, kScreenHeight, d.w, d.h);
    row_.resize(static_cast<size_t>(d.w));
    scaled_for_ = d;
    whole = true;
  }
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    first = 0, end = kScreenHeight;
  }
  const auto [top, bottom] = scaler_.rows_reached(first, end);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const bool same_format = surface->format->format == SDL_PIXELFORMAT_RGB888;
  for (int y = top; y < bottom; ++y) {
    auto* target =
        static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(d.y + y) * surface->pitch;
    if (same_format) {
      scaler_.scale_row(pixels_, y,
                        std::span(reinterpret_cast<uint32_t*>(target) + d.x, row_.size()));
    } else {
      scaler_.scale_row(pixels_, y, row_);
      SDL_ConvertPixels(d.w, 1, SDL_PIXELFORMAT_RGB888, row_.data(), d.w * 4,
                        surface->format->format, target + d.x * surface->format->BytesPerPixel,
                        surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (top < bottom) {
    const SDL_Rect rows{d.x, d.y + top, d.w, bottom - top};
    SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
  }
}

void SdlDisplay::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  shown_valid_ = false;
}

}  // namespace ruvo
