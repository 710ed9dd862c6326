// The window front end: frames at 60 Hz, events turned into keys and mouse movement, and
// sleeping instead of spinning while the machine says the player is awaited.
#include "frontends/sdl/sdl_front_end.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "frontends/capture/key_queue.h"
#include "frontends/capture/pasted_text.h"
#include "frontends/capture/screen_capture.h"
#include "frontends/capture/stop_request.h"
#include "frontends/sdl/sdl_bell.h"
#include "frontends/sdl/sdl_display.h"
#include "frontends/sdl/sdl_keys.h"
#include "frontends/sdl/sdl_resume_question.h"
#include "frontends/sdl/sdl_scrollback.h"
#include "frontends/sdl/sdl_typed_lines.h"
#include "frontends/sdl/sdl_undo.h"
#include "machine/machine.h"
#include "machine/pc_keys.h"
#include "machine/printable_text.h"
#include "machine/program_exit.h"

namespace ruvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);
// While the player is being waited for (the system says it waits for a line, a key or a
// menu choice), frames that leave the screen as it is shown pass at once: the process sleeps
// only for a frame that shows a change (the cursor's blink), until that frame is due, so the
// change appears on time and the program's timing keeps its rate. At most kMostFramesAhead
// frames pass so, and a wait that lets no frames pass sleeps at most as long, so that notices
// that expire go in time.
constexpr int kMostFramesAhead = 30;
constexpr auto kLeastBetweenPumps = std::chrono::milliseconds(1);
// While the last screen stays up, how often a stop from the terminal is looked for.
constexpr int kLingerPollMs = 100;
constexpr auto kNoticeTime = std::chrono::seconds(4);
// A paste types at most as many characters a line as the line editor's longest line holds.
constexpr size_t kLongestPaste = 191;

class SdlFrontEnd : public FrontEnd {
 public:
  explicit SdlFrontEnd(const SdlOptions& options) : options_(options) {}
  ~SdlFrontEnd() override {
    if (display_ && display_->window() && !options_.placement_file.empty())
      save_window_placement(options_.placement_file, display_->placement());
    display_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open(std::string& error) {
    window_asked_at_ = seconds_now();
    // Ctrl-C typed in the window is a key like any other, not a request to quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a Wayland display SDL asks X alone: the Wayland library, tried first, would
    // print its own complaint about XDG_RUNTIME_DIR. SDL_VIDEODRIVER still goes over this.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!wayland || !*wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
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
    display_.emplace(options_.glyphs);
    std::optional<WindowPlacement> remembered;
    if (!options_.placement_file.empty()) {
      std::string notice;
      remembered = load_window_placement(options_.placement_file, notice);
      if (!notice.empty()) std::fprintf(stderr, "ruvo: %s\n", notice.c_str());
    }
    if (!display_->open(options_.title, options_.scale, remembered, error)) {
      error = "cannot open a window: " + error;
      return false;
    }
    if (options_.mouse) SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    SDL_StartTextInput();
    next_tick_ = Clock::now() + kFrame;
    window_open_at_ = seconds_now();
    return true;
  }

  // The retrace: the process sleeps to the frame's tick and shows the screen, waking early for
  // input; or, while the player is awaited and nothing changed, the frame passes at once.
  void next_frame(Machine& machine) override {
    if (machine.awaited() != Awaited::kNothing && !screen_changed(machine) &&
        frames_ahead_ < kMostFramesAhead) {
      ++frames_ahead_;
      next_tick_ += kFrame;
      return;
    }
    frames_ahead_ = 0;
    if (!sleep_until(machine, next_tick_)) next_tick_ = Clock::now();  // input came first
    advance_tick(Clock::now());
    show(machine);
  }

  // The player is awaited: events are taken in; a program that waits without letting frames
  // pass sleeps here until an input event arrives or as long as frames may pass unseen, and
  // the screen is shown as at a retrace.
  void player_awaited(Machine& machine, const PlayerWait& wait) override {
    if (wait.begins) show_files_looked_for(machine, wait.what);
    if (wait.begins && wait.what == Awaited::kLine) {
      typed_lines_.line_wait_begins(machine.transcript);
      type_pasted_line(machine);
    }
    // The wait's own report first: once the first wait is reported, so is what it waits for.
    if (wait.begins) report_wait(wait.what);
    if (!first_wait_shown_) report_first_wait(machine);
    keys_.refill(machine.keyboard);
    drain_events(machine);
    at_wait(machine);
    if (!wait.spinning || !machine.keyboard.empty()) return;
    if (!sleep_until(machine, next_tick_ + (kMostFramesAhead - 1) * kFrame))
      next_tick_ = Clock::now();
    advance_tick(Clock::now());
    show(machine);
  }
  void use_line_history(LineHistory& history) override { undo_.use(history); }
  bool ask_to_continue(Machine& machine, const std::string& refusal) override {
    return ask_to_continue_in_window(*display_, machine.ega, refusal);
  }
  // A button change that came with a move waits for the read after the one that reports the
  // move: the program places its pointer at one read and looks for a click at it at the next,
  // so a click somewhere new at once (a touchpad tap, a quick hand) still lands there.
  void mouse_read(Machine& machine) override {
    if (waiting_move_reported_) {
      for (const uint16_t buttons : waiting_buttons_) machine.mouse.host_buttons(buttons);
      waiting_buttons_.clear();
    }
    drain_events(machine);
    waiting_move_reported_ = !waiting_buttons_.empty();
    const MouseReading at = machine.mouse.position();
    last_read_at_ = SDL_Point{at.x, at.y};
  }
  void key_taken(Machine& machine) override { keys_.refill(machine.keyboard); }
  void pump(Machine& machine) override { drain_events(machine); }
  void bell() override { bell_.ring(); }

  void linger(Machine& machine) override {
    display_->present(machine.ega, true);
    SDL_Event event;
    while (!stop_requested()) {
      if (!SDL_WaitEventTimeout(&event, kLingerPollMs)) continue;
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

  // Whether a present would change what the window shows: the program may change lines and
  // change them back between two frames (the cursor inverted twice).
  bool screen_changed(const Machine& machine) const {
    const bool written = machine.ega.generation() != presented_generation_ ||
                         display_->overlay().generation() != presented_overlay_;
    return written && !display_->shows(machine.ega, machine.ega.changed_lines());
  }

  // Sleeps until `deadline`, taking in events; true when the deadline came, false when an
  // input event came first.
  bool sleep_until(Machine& machine, Clock::time_point deadline) {
    drain_events(machine);
    for (;;) {
      const auto now = Clock::now();
      if (now >= deadline) return true;
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(ms))) {
        handle(machine, event);
        if (is_input(event)) {
          drain_events(machine);
          return false;
        }
      }
    }
  }

  // Frames keep a steady 60 Hz on average; after a long stall they start afresh; frames that
  // passed ahead are made up by the sleep to the next frame shown.
  void advance_tick(Clock::time_point now) {
    next_tick_ += kFrame;
    if (next_tick_ < now) next_tick_ = now + kFrame;
  }

  static bool is_input(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT ||
           event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
           event.type == SDL_MOUSEBUTTONUP;
  }

  void show(Machine& machine) {
    hide_expired_notice(machine);
    follow_program_mouse(machine);
    undo_.expire(display_->overlay());
    if (machine.ega.generation() == presented_generation_ &&
        display_->overlay().generation() == presented_overlay_)
      return;
    presented_generation_ = machine.ega.generation();
    presented_overlay_ = display_->overlay().generation();
    display_->present(machine.ega, false, machine.ega.changed_lines());
    machine.ega.forget_changed_lines();  // the window shows the whole page as it is
  }

  // A prompt (the disk prompt) after files were looked for in vain says, over the picture,
  // which host files those were, so the player knows what to copy where, and which disk
  // image each drive with a stack holds; any other wait takes the lines away.
  void show_files_looked_for(Machine& machine, Awaited what) {
    Overlay& overlay = display_->overlay();
    const std::vector<std::string>& missing = machine.dos.missing_files();
    if (what != Awaited::kKey || missing.empty()) {
      if (overlay.shows(OverlayLayer::kLookedFor)) overlay.hide(OverlayLayer::kLookedFor);
      return;
    }
    std::vector<std::string> rows = {"Looked for, and not found:"};
    for (const std::string& file : missing) rows.push_back("  " + file);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const Mount& mount = machine.drives.mount_of(letter);
      if (mount.kind != Mount::Kind::kImages || mount.disks.empty()) continue;
      rows.push_back(std::string("Drive ") + letter + " holds " +
                     mount.disks[mount.inserted].file.filename().string() + " (disk " +
                     std::to_string(mount.inserted + 1) + " of " +
                     std::to_string(mount.disks.size()) + "); the key puts in the next");
    }
    overlay.show(OverlayLayer::kLookedFor, 1, std::move(rows));
    show(machine);
  }

  // What the player asked for that the game must wait for: an undo or redo, the history.
  void at_wait(Machine& machine) {
    undo_.carry_out(machine, display_->overlay());
    if (scroll_asked_ == 0) return;
    const int back = std::exchange(scroll_asked_, 0);
    if (const std::optional<SDL_Event> leaving = show_scrollback(*display_, machine, back))
      handle(machine, *leaving);
  }

  // With RUVO_REPORT_FIRST_WAIT set, the moment the screen of the first wait for the player
  // (the title) is on the screen, on standard error in seconds of the system clock, for the
  // tests and the launch benchmark; with the moments the window was asked for, was open, and
  // the presenting of the title began, which tell where the launch time went.
  void report_first_wait(Machine& machine) {
    first_wait_shown_ = true;
    if (!std::getenv("RUVO_REPORT_FIRST_WAIT")) return;
    const double presenting = seconds_now();
    show(machine);
    std::fprintf(stderr,
                 "ruvo: first wait shown at %.6f (window asked for at %.6f, open at %.6f, "
                 "presenting from %.6f)\n",
                 seconds_now(), window_asked_at_, window_open_at_, presenting);
  }

  // With RUVO_REPORT_FIRST_WAIT set, each wait for the player that begins, counted by what it
  // waits for, on standard error ("ruvo: menu wait 2"), so that a test knows when the game
  // has taken what it typed or clicked. A wait for a line is numbered by the line it waits
  // for ("ruvo: line wait 2": one line taken): a line typed ahead whole is taken without a
  // wait, so a count of the waits would depend on how fast the keys came.
  void report_wait(Awaited what) {
    if (!std::getenv("RUVO_REPORT_FIRST_WAIT")) return;
    static constexpr std::array<const char*, 6> kNames = {"other", "line",  "more",
                                                          "key",   "title", "menu"};
    const auto index = static_cast<std::size_t>(what);
    const uint64_t number = what == Awaited::kLine ? typed_lines_.lines_entered() + 1
                                                   : static_cast<uint64_t>(++waits_begun_[index]);
    std::fprintf(stderr, "ruvo: %s wait %llu\n", kNames.at(index),
                 static_cast<unsigned long long>(number));
  }

  static double seconds_now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  // Events are looked for at most once per kLeastBetweenPumps: the program reads the mouse
  // several times a frame, and frames that pass at once take no time for events to come in.
  void drain_events(Machine& machine) {
    end_run_if_stop_requested();
    const auto now = Clock::now();
    if (now - pumped_at_ < kLeastBetweenPumps) return;
    pumped_at_ = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(machine, event);
  }

  void handle(Machine& machine, const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw ProgramExit{kExitQuit, {}, false};
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MOVED) display_->settle_place();
        display_->invalidate();
        presented_generation_ = ~uint64_t{0};
        break;
      case SDL_KEYDOWN:
        key_down(machine, event.key);
        break;
      case SDL_MOUSEWHEEL:
        if (event.wheel.y > 0) scroll_asked_ = event.wheel.y * kScrollbackWheelRows;
        break;
      case SDL_TEXTINPUT:
        // Ctrl with a letter (Ctrl-C among them) types nothing; AltGr (Ctrl+Alt) does.
        if ((SDL_GetModState() & KMOD_CTRL) && !(SDL_GetModState() & KMOD_ALT)) break;
        for (const KeyStroke key : keys_for_text(event.text.text)) type(machine, key);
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
        const uint16_t buttons =
            waiting_buttons_.empty() ? machine.mouse.position().buttons : waiting_buttons_.back();
        move_mouse(machine, event.button.x, event.button.y);
        const uint16_t now = event.type == SDL_MOUSEBUTTONDOWN ? (buttons | bit) : (buttons & ~bit);
        if (waiting_buttons_.empty() && !moved_since_read(machine))
          machine.mouse.host_buttons(now);
        else
          waiting_buttons_.push_back(now);
        break;
      }
      default:
        break;
    }
  }

  void key_down(Machine& machine, const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool alt = key.keysym.mod & KMOD_ALT;
    if (undo_.take(key)) return;
    // PgUp opens the history read back (PgDn has nothing below the newest line to show).
    if (code == SDLK_PAGEUP || code == SDLK_PAGEDOWN) {
      if (code == SDLK_PAGEUP) scroll_asked_ = kScrollbackPage;
      return;
    }
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
      if (!key.repeat) display_->toggle_fullscreen();
      return;
    }
    if (code == SDLK_F12) {
      if (!key.repeat) screenshot(machine);
      return;
    }
    const bool ctrl = key.keysym.mod & KMOD_CTRL, shift = key.keysym.mod & KMOD_SHIFT;
    if ((ctrl && code == SDLK_v) || (shift && code == SDLK_INSERT)) {
      paste(machine);
      return;
    }
    if (ctrl && (code == SDLK_UP || code == SDLK_DOWN)) {
      if (machine.awaited() != Awaited::kLine) return;
      const std::optional<std::string> line =
          code == SDLK_UP ? typed_lines_.older() : typed_lines_.newer();
      if (line) type_in_place_of_the_line(machine, *line);
      return;
    }
    if (const std::optional<KeyStroke> stroke = key_for_event(key)) type(machine, *stroke);
  }

  // Keys go into the BIOS buffer behind those still queued, so none is lost and the order
  // stays.
  void type(Machine& machine, KeyStroke key) {
    keys_.add(key);
    keys_.refill(machine.keyboard);
  }

  // The clipboard's lines, folded to what the line editor takes: the first typed at once when
  // the game waits for a line, each next one when the game asks for its next line.
  void paste(Machine& machine) {
    char* text = SDL_GetClipboardText();
    if (!text) return;
    const bool none_waiting = pasted_.empty();
    for (PastedLine& line : pasted_lines(text, kLongestPaste)) pasted_.push_back(std::move(line));
    SDL_free(text);
    if (none_waiting && machine.awaited() == Awaited::kLine) type_pasted_line(machine);
  }

  // The line being typed replaced by `text`, by the keys a player would press: End, then
  // Backspace over the longest line, then the text.
  void type_in_place_of_the_line(Machine& machine, const std::string& text) {
    type(machine, kKeyEnd);
    for (size_t i = 0; i < kLongestPaste; ++i) type(machine, kKeyBackspace);
    for (const KeyStroke key : keys_for_text(text.c_str())) type(machine, key);
  }

  void type_pasted_line(Machine& machine) {
    if (pasted_.empty()) return;
    const PastedLine line = std::move(pasted_.front());
    pasted_.pop_front();
    for (const KeyStroke key : keys_for_text(line.text.c_str())) type(machine, key);
    if (line.entered) type(machine, kKeyEnter);
  }

  bool moved_since_read(const Machine& machine) const {
    const MouseReading at = machine.mouse.position();
    return at.x != last_read_at_.x || at.y != last_read_at_.y;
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

  // F12: the exact 640x350 screen, and beside it the picture as the window shows it (4:3 at
  // the window's size); a notice over the picture says where they went.
  void screenshot(Machine& machine) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "ruvo-%Y%m%d-%H%M%S", &local);
    std::string name = stamp;
    // A folder that cannot be looked at is no reason to stop: the write fails and says so.
    std::error_code error;
    for (int n = 2; std::filesystem::exists(options_.screenshot_dir / (name + ".png"), error); ++n)
      name = std::string(stamp) + "-" + std::to_string(n);
    const std::filesystem::path exact = options_.screenshot_dir / (name + ".png");
    const std::filesystem::path seen = options_.screenshot_dir / (name + "-window.png");
    int width = 0, height = 0;
    const std::vector<uint32_t> shown = display_->shown_picture(width, height);
    std::vector<uint8_t> rgb;
    rgb.reserve(shown.size() * 3);
    for (const uint32_t pixel : shown)
      rgb.insert(rgb.end(), {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                             static_cast<uint8_t>(pixel)});
    std::string notice;
    if (write_screenshot_png(machine.ega, exact) && write_rgb_png(rgb, width, height, seen)) {
      report_error("screenshots " + exact.string() + " and " + seen.string());
      notice = "Screenshots " + name + ".png and " + name + "-window.png in " +
               options_.screenshot_dir.string();
    } else {
      report_error("cannot write the screenshots " + exact.string() + " and " + seen.string());
      notice = "Cannot write the screenshots in " + options_.screenshot_dir.string();
    }
    show_notice(machine, notice);
  }

  // A notice on the bottom rows of the window for a few seconds (longer ones over two rows).
  void show_notice(Machine& machine, const std::string& text) {
    std::vector<std::string> rows;
    for (size_t at = 0; at < text.size(); at += kTextColumns)
      rows.push_back(text.substr(at, kTextColumns));
    display_->overlay().show(OverlayLayer::kNotice, kTextRows - static_cast<int>(rows.size()),
                             rows);
    notice_until_ = Clock::now() + kNoticeTime;
    display_->present(machine.ega);
  }

  void hide_expired_notice(Machine& machine) {
    if (!notice_until_ || Clock::now() < *notice_until_) return;
    notice_until_.reset();
    display_->overlay().hide(OverlayLayer::kNotice);
    display_->present(machine.ega);
  }

  SdlOptions options_;
  std::optional<SdlDisplay> display_;
  SdlBell bell_;
  Clock::time_point next_tick_;
  int frames_ahead_ = 0;         // frames passed at once since the last one shown
  Clock::time_point pumped_at_;  // when events were last looked for
  uint64_t presented_generation_ = ~uint64_t{0};
  std::optional<SDL_Point> warp_target_;
  std::optional<Clock::time_point> notice_until_;  // when the notice overlay goes
  KeyQueue keys_;                                  // keys the BIOS buffer has no room for yet
  std::deque<PastedLine> pasted_;                  // pasted lines for the game's next prompts
  TypedLines typed_lines_;                         // the lines entered, for Ctrl+Up and Ctrl+Down
  std::vector<uint16_t> waiting_buttons_;  // button states for the next mouse read, in order
  bool waiting_move_reported_ = false;     // a read has reported the move they came with
  SDL_Point last_read_at_{-1, -1};         // the position the last mouse read reported
  bool first_wait_shown_ = false;
  std::array<int, 6> waits_begun_{};  // by what they wait for, for RUVO_REPORT_FIRST_WAIT
  double window_asked_at_ = 0, window_open_at_ = 0;  // seconds of the system clock
  uint64_t presented_overlay_ = 0;
  UndoKeys undo_;
  int scroll_asked_ = 0;  // rows back to show the history at, 0: not asked
};

}  // namespace

std::unique_ptr<FrontEnd> open_sdl_front_end(const SdlOptions& options, std::string& error) {
  auto front_end = std::make_unique<SdlFrontEnd>(options);
  if (!front_end->open(error)) return nullptr;
  return front_end;
}

void show_error_box(const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ruvo: error", message.c_str(), nullptr);
}

}  // namespace ruvo
