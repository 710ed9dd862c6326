// The window front end: frames at 60 Hz, events turned into keys and mouse movement, and
// sleeping instead of spinning while the program polls for input that does not come.
#include "frontends/sdl/sdl_front_end.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "frontends/headless/screen_capture.h"
#include "frontends/sdl/sdl_bell.h"
#include "frontends/sdl/sdl_display.h"
#include "frontends/sdl/sdl_keys.h"
#include "startup/platform/machine.h"
#include "startup/platform/program_exit.h"

namespace ruvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);
// Polls (key or mouse) without a frame in between after which the program counts as
// waiting for the player: from then on each poll sleeps until an event or the next frame.
constexpr int kPollsBeforeSleeping = 3;

class SdlFrontEnd : public FrontEnd {
 public:
  explicit SdlFrontEnd(const SdlOptions& options) : options_(options) {}
  ~SdlFrontEnd() override {
    bell_.reset();
    display_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open(std::string& error) {
    // Ctrl-C typed in the window is a key like any other, not a request to quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // With no display SDL falls back to drawing nowhere; that is no window unless asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
      error = "cannot open a window: no display";
      return false;
    }
    display_.emplace();
    if (!display_->open(options_.title, options_.scale, error)) {
      error = "cannot open a window: " + error;
      return false;
    }
    if (options_.mouse) SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    SDL_StartTextInput();
    bell_.emplace();
    next_tick_ = Clock::now() + kFrame;
    return true;
  }

  void next_frame(Machine& machine) override {
    drain_events(machine);
    sleep_until_tick(machine, false);
    show(machine);
    polls_since_frame_ = 0;
  }

  void keyboard_idle(Machine& machine) override { poll(machine); }
  void mouse_read(Machine& machine) override { poll(machine); }
  void pump(Machine& machine) override { drain_events(machine); }
  void bell() override {
    if (bell_) bell_->ring();
  }

  void linger(Machine& machine) override {
    display_->present(machine.ega, true);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
      if (event.type == SDL_QUIT || event.type == SDL_MOUSEBUTTONDOWN) return;
      if (event.type == SDL_KEYDOWN && !is_modifier(event.key.keysym.sym)) return;
      if (event.type == SDL_WINDOWEVENT) display_->present(machine.ega, true);
    }
  }

 private:
  static bool is_modifier(SDL_Keycode code) {
    return code == SDLK_LSHIFT || code == SDLK_RSHIFT || code == SDLK_LCTRL || code == SDLK_RCTRL ||
           code == SDLK_LALT || code == SDLK_RALT || code == SDLK_LGUI || code == SDLK_RGUI;
  }

  // A key or mouse poll: events are taken in; once the program has polled several times
  // without a frame it is waiting for the player, and the process sleeps until an event
  // arrives or the next frame is due (then the screen is shown as at a retrace).
  void poll(Machine& machine) {
    drain_events(machine);
    if (++polls_since_frame_ < kPollsBeforeSleeping || !machine.keyboard.empty()) return;
    if (sleep_until_tick(machine, true)) show(machine);
  }

  // Waits for events until the next frame tick; true when the tick came (not an input event
  // first, which ends the wait early when `stop_on_input`).
  bool sleep_until_tick(Machine& machine, bool stop_on_input) {
    for (;;) {
      const auto now = Clock::now();
      if (now >= next_tick_) {
        next_tick_ += kFrame;
        if (next_tick_ < now) next_tick_ = now + kFrame;  // late: no catching up
        return true;
      }
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(next_tick_ - now).count() + 1;
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(ms))) {
        handle(machine, event);
        drain_events(machine);
        if (stop_on_input && is_input(event)) return false;
      }
    }
  }

  static bool is_input(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT ||
           event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
           event.type == SDL_MOUSEBUTTONUP;
  }

  void show(Machine& machine) {
    follow_program_mouse(machine);
    if (machine.ega.generation() == presented_generation_) return;
    presented_generation_ = machine.ega.generation();
    display_->present(machine.ega);
  }

  void drain_events(Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(machine, event);
  }

  void handle(Machine& machine, const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw ProgramExit{kExitQuit, {}, false};
      case SDL_WINDOWEVENT:
        display_->invalidate();
        presented_generation_ = ~uint64_t{0};
        break;
      case SDL_KEYDOWN:
        key_down(machine, event.key);
        break;
      case SDL_TEXTINPUT:
        // Ctrl with a letter (Ctrl-C among them) types nothing; AltGr (Ctrl+Alt) does.
        if ((SDL_GetModState() & KMOD_CTRL) && !(SDL_GetModState() & KMOD_ALT)) break;
        for (const KeyStroke key : keys_for_text(event.text.text)) machine.keyboard.push(key);
        break;
      case SDL_MOUSEMOTION:
        if (!options_.mouse) break;
        if (warp_target_ && warp_target_->x == event.motion.x &&
            warp_target_->y == event.motion.y) {
          warp_target_.reset();  // our own warp coming back
          break;
        }
        move_mouse(machine, event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!options_.mouse) break;
        const uint16_t bit = event.button.button == SDL_BUTTON_LEFT    ? kLeftButton
                             : event.button.button == SDL_BUTTON_RIGHT ? kRightButton
                                                                       : 0;
        const uint16_t buttons = machine.mouse.position().buttons;
        move_mouse(machine, event.button.x, event.button.y);
        machine.mouse.host_buttons(event.type == SDL_MOUSEBUTTONDOWN ? (buttons | bit)
                                                                     : (buttons & ~bit));
        break;
      }
      default:
        break;
    }
  }

  void key_down(Machine& machine, const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool alt = key.keysym.mod & KMOD_ALT;
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
      if (!key.repeat) display_->toggle_fullscreen();
      return;
    }
    if (code == SDLK_F12) {
      if (!key.repeat) screenshot(machine);
      return;
    }
    if (const std::optional<KeyStroke> stroke = key_for_event(key)) machine.keyboard.push(*stroke);
  }

  void move_mouse(Machine& machine, int window_x, int window_y) {
    const SDL_Point p = display_->to_screen(window_x, window_y);
    machine.mouse.host_move(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
  }

  // The program moved the pointer: the host cursor follows while it is over the window.
  void follow_program_mouse(Machine& machine) {
    if (!machine.mouse.position_set_by_program()) return;
    machine.mouse.acknowledge_position();
    if (!options_.mouse || SDL_GetMouseFocus() != display_->window()) return;
    const MouseReading at = machine.mouse.position();
    const SDL_Point p = display_->to_window(at.x, at.y);
    SDL_WarpMouseInWindow(display_->window(), p.x, p.y);
    warp_target_ = p;
  }

  void screenshot(Machine& machine) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "ruvo-%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = options_.screenshot_dir / (std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n)
      file = options_.screenshot_dir / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    if (write_screenshot_png(machine.ega, file))
      std::fprintf(stderr, "ruvo: screenshot %s\n", file.c_str());
    else
      std::fprintf(stderr, "ruvo: cannot write the screenshot %s\n", file.c_str());
  }

  SdlOptions options_;
  std::optional<SdlDisplay> display_;
  std::optional<SdlBell> bell_;
  Clock::time_point next_tick_;
  int polls_since_frame_ = 0;
  uint64_t presented_generation_ = ~uint64_t{0};
  std::optional<SDL_Point> warp_target_;
};

}  // namespace

std::unique_ptr<FrontEnd> open_sdl_front_end(const SdlOptions& options, std::string& error) {
  auto front_end = std::make_unique<SdlFrontEnd>(options);
  if (!front_end->open(error)) return nullptr;
  return front_end;
}

}  // namespace ruvo
