// The window, its surface, and the redraw of changed lines.
#include "frontends/sdl/sdl_display.h"

#include <algorithm>
#include <cstdio>

namespace ruvo {
namespace {

constexpr int kAspectWidth = 640, kAspectHeight = 480;  // 4:3: EGA pixels are taller than wide

// The cast to 16 bits wraps the address at 65536: a start of 0xFFF0 with `i` = 0x20 gives 0x0010.
uint16_t page_offset(const Ega& ega, int i) {
  return static_cast<uint16_t>(ega.start_address() + i);
}

}  // namespace

namespace {

// The result is not empty, which open() relies on when it takes displays.front().
std::vector<SDL_Rect> usable_areas() {
  std::vector<SDL_Rect> areas;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0)
      areas.push_back(usable);
  }
  // With no usable display reported, a space that holds exactly scale 2 stands in (1280 / 640 and
  // 960 / 480).
  if (areas.empty()) areas.push_back({0, 0, 1280, 960});
  return areas;
}

// Whether the whole of `area` lies on one display's usable space.
bool on_a_display(const SDL_Rect& area, const std::vector<SDL_Rect>& displays) {
  for (const SDL_Rect& usable : displays) {
    SDL_Rect both{};
    // The overlap has the size of `area` only when nothing of it sticks out; a window straddling
    // two displays fails, even if all of it can be seen.
    if (SDL_IntersectRect(&area, &usable, &both) && both.w == area.w && both.h == area.h)
      return true;
  }
  return false;
}

bool fits_a_display(int width, int height, const std::vector<SDL_Rect>& displays) {
  return std::any_of(displays.begin(), displays.end(),
                     [&](const SDL_Rect& d) { return width <= d.w && height <= d.h; });
}

// The largest scale whose window some display holds, at least 1.
int largest_scale(const std::vector<SDL_Rect>& displays) {
  int scale = 1;
  // Whole division, so the tighter side decides: 1920x1040 gives min(3, 2) = 2. A display too
  // small for 640x480 gives 0, and the starting 1 stands.
  for (const SDL_Rect& d : displays)
    scale = std::max(scale, std::min(d.w / kAspectWidth, d.h / kAspectHeight));
  return scale;
}

// The first window: 4:3, as large as 90% of the first display's usable space holds (the
// sharp scaler keeps any size crisp).
SDL_Point first_size(const SDL_Rect& usable) {
  // For a usable 1920x1040 the height allows 936 and the width 1728 * 480 / 640 = 1296; the
  // smaller, 936, gives a window of 1248x936.
  const int height = std::min(usable.h * 9 / 10, usable.w * 9 / 10 * kAspectHeight / kAspectWidth);
  return {height * kAspectWidth / kAspectHeight, height};
}

}  // namespace

bool SdlDisplay::open(const std::string& title, int scale,
                      const std::optional<WindowPlacement>& remembered, std::string& error) {
  const std::vector<SDL_Rect> displays = usable_areas();
  // The place stays centred unless a remembered one replaces it below; the size is chosen first,
  // because the test of the place needs it.
  SDL_Rect area{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
  const bool remembered_fits =
      remembered && fits_a_display(remembered->width, remembered->height, displays);
  if (scale > 0) {
    if (scale > largest_scale(displays)) {
      std::fprintf(stderr, "ruvo: --scale %d is larger than any display; the window opens at %d\n",
                   scale, largest_scale(displays));
      scale = largest_scale(displays);
    }
    area.w = kAspectWidth * scale, area.h = kAspectHeight * scale;
  } else if (remembered_fits) {
    area.w = remembered->width, area.h = remembered->height;
  } else {
    const SDL_Point size = first_size(displays.front());
    area.w = size.x, area.h = size.y;
  }
  // The same floor as the window's minimum size below, so a tiny remembered size cannot open a
  // window smaller than the player could make it.
  area.w = std::max(area.w, kScreenWidth / 2), area.h = std::max(area.h, kScreenHeight / 2);
  // A remembered size no display holds was no place to go back to either.
  if (remembered_fits && on_a_display({remembered->x, remembered->y, area.w, area.h}, displays)) {
    area.x = remembered->x, area.y = remembered->y;
    // Kept for settle_place(), which compares it with where the window really landed.
    asked_place_ = SDL_Point{area.x, area.y};
  }
  // The window's own surface, sent to the display server as it is (no OpenGL behind it).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool fullscreen = remembered && remembered->fullscreen;
  window_ =
      SDL_CreateWindow(title.c_str(), area.x, area.y, area.w, area.h,
                       SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  // Asking for the surface here makes a missing one an error of opening. A window already made is
  // then left to the destructor.
  if (!window_ || !SDL_GetWindowSurface(window_)) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  // A window opened fullscreen has no earlier windowed place to read back, so placement() gets one
  // made here: the remembered place, or the size centred on the first display.
  if (fullscreen) {
    const SDL_Rect& d = displays.front();
    windowed_ = asked_place_ ? WindowPlacement{area.x, area.y, area.w, area.h, false}
                             : WindowPlacement{d.x + (d.w - area.w) / 2, d.y + (d.h - area.h) / 2,
                                               area.w, area.h, false};
    // Otherwise the next move event would have settle_place() move a fullscreen window.
    asked_place_.reset();
  }
  return true;
}

// The front end calls this at each move event, but only the first call after opening can act.
void SdlDisplay::settle_place() {
  if (!asked_place_) return;
  SDL_Point at{};
  SDL_GetWindowPosition(window_, &at.x, &at.y);
  if (at.x != asked_place_->x || at.y != asked_place_->y)
    SDL_SetWindowPosition(window_, asked_place_->x, asked_place_->y);
  // Dropped whether or not the window had to be moved: moving it brings another move event, and a
  // place still asked for would also undo the player's own moves.
  asked_place_.reset();
}

WindowPlacement SdlDisplay::placement() const {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
    // In fullscreen the live position and size are the display's, so the saved windowed ones are
    // given instead.
    WindowPlacement placement = windowed_;
    placement.fullscreen = true;
    return placement;
  }
  WindowPlacement placement;
  SDL_GetWindowPosition(window_, &placement.x, &placement.y);
  SDL_GetWindowSize(window_, &placement.width, &placement.height);
  return placement;
}

SdlDisplay::~SdlDisplay() {
  // The surface belongs to the window and goes with it. The front end destroys the display before
  // it shuts down SDL video.
  if (window_) SDL_DestroyWindow(window_);
}

SDL_Rect SdlDisplay::destination() const {
  SDL_Point size{1, 1};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  size = {std::max(size.x, 1), std::max(size.y, 1)};
  // The full width is tried first, then the full height if that is too tall: 1000x600 would need
  // 750 rows, so the picture becomes 800x600 at x = 100, with black bars at the sides.
  int dw = size.x, dh = size.x * kAspectHeight / kAspectWidth;
  if (dh > size.y) dh = size.y, dw = size.y * kAspectWidth / kAspectHeight;
  // A very narrow or flat window rounds a side to 0, and to_screen() divides by both.
  dw = std::max(dw, 1), dh = std::max(dh, 1);
  return {(size.x - dw) / 2, (size.y - dh) / 2, dw, dh};
}

SDL_Point SdlDisplay::to_screen(int window_x, int window_y) const {
  const SDL_Rect d = destination();
  const int x = (window_x - d.x) * kScreenWidth / d.w;
  const int y = (window_y - d.y) * kScreenHeight / d.h;
  // Points in the black bars go to the nearest edge pixel.
  return {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

SDL_Point SdlDisplay::to_window(int screen_x, int screen_y) const {
  const SDL_Rect d = destination();
  // The centre of the screen pixel, so that mapping back gives the same pixel.
  return {d.x + (2 * screen_x + 1) * d.w / (2 * kScreenWidth),
          d.y + (2 * screen_y + 1) * d.h / (2 * kScreenHeight)};
}

bool SdlDisplay::line_changed(const Ega& ega, int line) const {
  const std::span<const uint32_t> planes = ega.plane_words();
  const std::size_t at = page_offset(ega, line * kBytesPerLine);
  const auto shown = shown_page_.begin() + line * kBytesPerLine;
  // A line that stays inside the planes is one run and is compared in one go.
  if (at + kBytesPerLine <= planes.size())
    return !std::equal(shown, shown + kBytesPerLine, planes.begin() + at);
  for (int column = 0; column < kBytesPerLine; ++column)  // the line wraps past the planes' end
    if (ega.plane_word(page_offset(ega, line * kBytesPerLine + column)) != shown[column])
      return true;
  return false;
}

bool SdlDisplay::shows_all_but_lines(const Ega& ega) const {
  // Each of these can change how a line looks while its plane words stay the same, so comparing
  // lines would miss it.
  return shown_valid_ && ega.start_address() == shown_start_ && ega.blanked() == shown_blank_ &&
         ega.palette() == shown_palette_ && overlay_.generation() == shown_overlay_;
}

std::pair<int, int> SdlDisplay::changed_lines(const Ega& ega, std::pair<int, int> written) const {
  if (!shows_all_but_lines(ega)) return {0, kScreenHeight};
  int first = std::max(written.first, 0);
  const int last = std::min(written.second, int{kScreenHeight});
  while (first < last && !line_changed(ega, first)) ++first;
  if (first >= last) return {0, 0};
  int end = last;
  while (!line_changed(ega, end - 1)) --end;
  return {first, end};
}

// Storing only these lines is enough: the others are already as shown, and while shown_valid_ is
// false present() passes the whole screen.
void SdlDisplay::remember_shown(const Ega& ega, int first, int end) {
  for (int i = first * kBytesPerLine; i < end * kBytesPerLine; ++i)
    shown_page_[i] = ega.plane_word(page_offset(ega, i));
  shown_palette_ = ega.palette();
  shown_start_ = ega.start_address();
  shown_blank_ = ega.blanked();
  shown_overlay_ = overlay_.generation();
  shown_valid_ = true;
}

void SdlDisplay::present(const Ega& ega, bool force, std::pair<int, int> written) {
  // Read before remember_shown() sets shown_valid_. A new palette redraws every line but is not
  // `whole`, so the bars are left alone.
  const bool whole = force || !shown_valid_;
  auto [first, end] = force ? std::pair{0, int{kScreenHeight}} : changed_lines(ega, written);
  if (first == end) return;
  remember_shown(ega, first, end);
  std::span<uint32_t> lines(pixels_.data() + first * kScreenWidth,
                            std::size_t{kScreenWidth} * (end - first));
  ega.render_xrgb(lines, first, end - first);
  // Drawn after the render, which overwrites these lines, and into pixels_, so shown_picture() has
  // the overlay too.
  overlay_.draw(pixels_, first, end);
  draw_on_surface(first, end, whole);
}

void SdlDisplay::draw_on_surface(int first, int end, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // follows the window's size
  if (!surface) return;
  const SDL_Rect d = destination();
  if (d.x != scaled_for_.x || d.y != scaled_for_.y || d.w != scaled_for_.w ||
      d.h != scaled_for_.h) {
    scaler_.resize(kScreenWidth, kScreenHeight, d.w, d.h);
    scaled_for_ = d;
    // Rows of the old size or place may still be on the surface, so everything is painted again.
    whole = true;
  }
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    first = 0, end = kScreenHeight;
  }
  // Plain names, not a structured binding: the lambdas below capture them.
  const std::pair<int, int> reached = scaler_.rows_reached(first, end);
  // Rows of the scaled picture, counted from d.y, not screen lines.
  const int top = reached.first, bottom = reached.second;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  // Steps by the pitch, which is in bytes and may be more than the row's pixels take.
  const auto surface_row = [&](int y) {
    return pixels + static_cast<ptrdiff_t>(d.y + y) * surface->pitch +
           d.x * surface->format->BytesPerPixel;
  };
  // SDL's RGB888 is 32 bits a pixel, laid out like pixels_, so the scaler writes straight into the
  // surface.
  if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
    scaler_.scale_rows(pixels_, top, bottom, [&](int y) {
      return std::span(reinterpret_cast<uint32_t*>(surface_row(y)), static_cast<size_t>(d.w));
    });
  } else if (top < bottom) {
    // The buffer begins at row `top`, hence the y - top below.
    rows_.resize(static_cast<size_t>(d.w) * (bottom - top));
    scaler_.scale_rows(pixels_, top, bottom, [&](int y) {
      return std::span(rows_.data() + static_cast<size_t>(y - top) * d.w, static_cast<size_t>(d.w));
    });
    SDL_ConvertPixels(d.w, bottom - top, SDL_PIXELFORMAT_RGB888, rows_.data(), d.w * 4,
                      surface->format->format, surface_row(top), surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    // Sends the bars as well, which the rectangle below leaves out.
    SDL_UpdateWindowSurface(window_);
  } else if (top < bottom) {
    const SDL_Rect rows{d.x, d.y + top, d.w, bottom - top};
    SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
  }
}

std::vector<uint32_t> SdlDisplay::shown_picture(int& width, int& height) const {
  const SDL_Rect d = destination();
  // A scaler of its own keeps this const and fits the window's present size, which scaler_ may not
  // have been set to yet.
  SharpScaler scaler;
  scaler.resize(kScreenWidth, kScreenHeight, d.w, d.h);
  std::vector<uint32_t> picture(static_cast<size_t>(d.w) * d.h);
  scaler.scale_rows(pixels_, 0, d.h, [&](int y) {
    return std::span(picture.data() + static_cast<size_t>(y) * d.w, static_cast<size_t>(d.w));
  });
  width = d.w, height = d.h;
  return picture;
}

void SdlDisplay::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Taken before the switch, while the window still has its windowed place and size.
  if (!full) windowed_ = placement();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The surface changes size with the window, so the next present must paint all of it.
  shown_valid_ = false;
}

}  // namespace ruvo
