// The page's front end: frames at the browser's pace, the page's input events into the
// machine, and the one wait that hands the browser the control.
#include "frontends/web/web_front_end.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "frontends/capture/key_queue.h"
#include "frontends/capture/line_stream.h"
#include "frontends/capture/pasted_text.h"
#include "frontends/web/presented_frame.h"
#include "frontends/web/web_keys.h"
#include "frontends/web/web_page.h"
#include "machine/line_history.h"
#include "machine/machine.h"
#include "machine/pc_keys.h"
#include "machine/printable_text.h"
#include "machine/program_exit.h"

namespace ruvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kScreen = "#screen";  // the page's canvas
// While the player is awaited and has been quiet this long, one wake covers kFramesPerWake
// frames: as many as the line editor's cursor stays on or off, so each wake shows one blink.
constexpr int kFramesPerWake = 8;
constexpr auto kQuietBeforeBatching = std::chrono::seconds(2);
constexpr auto kFrame = std::chrono::microseconds(16667);
// A lingering end screen looks for a key or a click this often (in frames).
constexpr int kLingerFrames = 30;

class WebFrontEnd;
WebFrontEnd* playing = nullptr;  // the front end of the game being played, for the page

class WebFrontEnd : public FrontEnd {
 public:
  explicit WebFrontEnd(ScreenTextReader screen_text)
      : screen_text_(screen_text), lines_(std::move(screen_text)) {}
  ~WebFrontEnd() override {
    if (playing == this) playing = nullptr;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(kScreen, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(kScreen, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  }

  void attach(Machine& machine) override {
    machine_ = &machine;
    playing = this;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_key_down);
    emscripten_set_mousemove_callback(kScreen, this, true, on_mouse);
    emscripten_set_mousedown_callback(kScreen, this, true, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
  }

  void use_line_history(LineHistory& history) override { history_ = &history; }

  // The moment is on the machine: the player sees it behind the question.
  bool ask_to_continue(Machine& machine, const std::string& refusal) override {
    show(machine);
    asking_ = true;  // the question takes the keys
    const bool continued = page_ask_to_continue(refusal);
    asking_ = false;
    return continued;
  }

  // Ctrl+Z or Ctrl+Y, or the page's buttons: carried out at the game's next wait, each one.
  void ask_undo(bool undo) {
    undo_asked_.push_back(undo);
    input();
  }

  void next_frame(Machine& machine) override {
    if (lines_.has_new_text(machine)) read_out(machine);
    ++frames_since_change_;
    if (frames_passing_ > 0) {  // a frame the last wake already covered
      --frames_passing_;
      return;
    }
    if (show(machine) && blinks_alone(machine)) {
      blink_until_woken();
      return;
    }
    const int frames = frames_per_wake(machine);
    if (!wait(machine, frames)) frames_passing_ = frames - 1;
  }

  // The transcript goes to the browser's storage whenever a wait for the player begins. A
  // program that waits without letting frames pass sleeps here until input or the next
  // frame(s), or until input alone where nothing else can change; otherwise its own retraces
  // sleep.
  void player_awaited(Machine& machine, const PlayerWait& player) override {
    if (player.begins) {
      page_store_transcript();
      // The line stream is read where the terminal prints it: before a line or a prompt.
      if (player.what != Awaited::kTitle && player.what != Awaited::kMore) read_out(machine);
      if (player.what == Awaited::kKey) send_line(lines_.prompt_line(machine));
    }
    carry_out_undo(machine);
    if (!player.spinning || !machine.keyboard.empty()) return;
    if (still_until_input(machine)) {
      show(machine);
      page_sleep_until_woken();
      after_wait();
    } else {
      wait(machine, frames_per_wake(machine));
    }
  }

  // A long computation lets the browser run its events about once a frame.
  void pump(Machine& machine) override {
    if (Clock::now() - last_wait_ >= kFrame) wait(machine, 0);
  }
  void bell() override { page_bell(); }
  void key_taken(Machine& machine) override { keys_.refill(machine.keyboard); }

  void picture_changed(Machine& machine, std::optional<uint8_t> number) override {
    if (restoring_) {  // told after the restored moment's status line
      picture_restored_ = number;
      return;
    }
    read_out(machine);
    send_line(LineStream::picture_line(number));
  }

  // What the game wrote before the moment continued is behind it: the reader gets the status
  // line and the text window's rows as they stand, once.
  void resumed(Machine& machine) override {
    for (const StreamLine& line : lines_.take_text_window(machine)) send_line(line);
  }

  // The game's last words, written after its last line end (not the prompt of a game left
  // for another).
  void program_ended(Machine& machine) override {
    read_out(machine);
    if (!page_game_opened())
      send_line({StreamLineKind::kText, LineStream::unfinished_line(machine.transcript)});
  }

  // A key the page sends by its event name (its on-screen keys).
  void press(std::string_view key) {
    if (const std::optional<KeyStroke> stroke = key_for_web_event({key})) type(*stroke);
  }

  // Text from the game's text field (an on-screen keyboard types there), as ASCII keys.
  void type_text(std::string_view utf8) {
    for (const char c : folded_to_ascii(utf8))
      if (const std::optional<KeyStroke> stroke = key_for_char(c)) type(*stroke);
  }

  // The page plays no game whose files are damaged: it ends here, saying why.
  void data_file_problem(Machine&, const std::string& problem) override {
    throw ProgramExit{kExitFatal, problem, false, problem};
  }
  // A saved game is in place once the browser's storage holds it.
  bool file_replaced(Machine&, const std::filesystem::path& file) override {
    return page_keep_file(file.string());
  }

  const std::string& screen_text() {
    text_ = machine_ ? screen_text_.read(machine_->ega) : std::string();
    return text_;
  }

  // The end screen stays until a key or a click (or another game is opened).
  void linger(Machine& machine) override {
    show(machine);
    key_or_click_ = false;
    while (!key_or_click_ && !page_game_opened()) page_wait(kLingerFrames);
  }

  // A click or a tap on the screen answers what waits for any key: the title and "<MORE>"
  // (as Space) and a prompt (as Enter), so a phone without keys can go on. True when it did.
  bool answer_tap() {
    key_or_click_ = true;
    if (!keys_.empty() || !machine_->keyboard.empty()) return false;
    const Awaited awaited = machine_->awaited();
    if (awaited != Awaited::kTitle && awaited != Awaited::kMore && awaited != Awaited::kKey)
      return false;
    type(awaited == Awaited::kKey ? kKeyEnter : kKeySpace);
    return true;
  }

 private:
  int frames_per_wake(const Machine& machine) const {
    const bool quiet = Clock::now() - last_input_ >= kQuietBeforeBatching;
    return machine.awaited() != Awaited::kNothing && quiet ? kFramesPerWake : 1;
  }

  // The line editor, waited on by a quiet player, changes nothing but its cursor until a key
  // or the mouse comes: once the frame it just presented undid the change before, at a
  // steady pace, the page can blink the cursor by itself while the program sleeps.
  bool blinks_alone(const Machine& machine) const {
    return machine.awaited() == Awaited::kLine && machine.keyboard.empty() && keys_.empty() &&
           undo_asked_.empty() && Clock::now() - last_input_ >= kQuietBeforeBatching &&
           change_period_ > 0 && frame_.alternation();
  }

  // The title, "<MORE>" and the key prompts change nothing on the screen until a key or the
  // mouse comes: a quiet player's page sleeps with the program.
  bool still_until_input(const Machine& machine) const {
    const Awaited awaited = machine.awaited();
    return (awaited == Awaited::kTitle || awaited == Awaited::kMore || awaited == Awaited::kKey) &&
           keys_.empty() && undo_asked_.empty() &&
           Clock::now() - last_input_ >= kQuietBeforeBatching;
  }

  void blink_until_woken() {
    const FrameAlternation blink = *frame_.alternation();
    page_blink_until_woken(blink.other, blink.rect.x, blink.rect.y, blink.rect.width,
                           blink.rect.height, change_period_);
    after_wait();
  }

  // Shows the screen and gives the browser the control for `frames` frames; true when an
  // input event ended the wait early.
  bool wait(Machine& machine, int frames) {
    show(machine);
    const bool for_player = machine.awaited() != Awaited::kNothing && machine.keyboard.empty();
    const bool woken = page_wait(frames, for_player);
    after_wait();
    return woken;
  }

  void after_wait() {
    last_wait_ = Clock::now();
    if (page_game_opened()) throw ProgramExit{kExitQuit, {}, false};
  }

  // The lines of the line stream not yet on the page.
  void read_out(const Machine& machine) {
    for (const StreamLine& line : lines_.take_new_text(machine)) send_line(line);
  }
  static void send_line(const StreamLine& line) {
    if (!line.text.empty())
      page_line(static_cast<int>(line.kind), printable_text(line.text, TextCharset::kUtf8, ""));
  }

  // Keys wait in the queue while the BIOS buffer is full (a word typed on a phone's
  // keyboard comes at once).
  void type(KeyStroke stroke) {
    keys_.add(stroke);
    keys_.refill(machine_->keyboard);
    key_or_click_ = true;
    input();
  }

  // Presents what changed of the shown page since the last frame, if anything did: true then.
  bool show(Machine& machine) {
    if (machine.ega.generation() == shown_generation_) return false;
    shown_generation_ = machine.ega.generation();
    const FrameRect changed = frame_.update(machine.ega);
    if (changed.empty()) return false;
    page_present(frame_.rgba(), changed.x, changed.y, changed.width, changed.height);
    change_period_ = frames_since_change_;
    frames_since_change_ = 0;
    return true;
  }

  // Undo and redo as the window does them, said in the page's bar.
  void carry_out_undo(Machine& machine) {
    if (undo_asked_.empty()) return;
    for (; !undo_asked_.empty(); undo_asked_.pop_front()) {
      const bool undo = undo_asked_.front();
      const char* said = nullptr;
      if (machine.awaited() != Awaited::kLine) {
        said = undo ? "Undo works at the prompt" : "Redo works at the prompt";
      } else if (restore_line(machine, undo)) {
        said = undo ? "Undone" : "Redone";
      } else {
        said = undo ? "Nothing to undo" : "Nothing to redo";
      }
      page_show_message(said);
    }
    show(machine);
  }

  // Puts the machine back at the line before (undo) or the one undone (redo); false when there
  // is none. The machine, its transcript with it, is then at the start of that line: the line
  // stream goes on from there, with the restored status line and picture as news.
  bool restore_line(Machine& machine, bool undo) {
    restoring_ = true;
    picture_restored_.reset();
    const bool restored = history_ && (undo ? history_->undo(machine) : history_->redo(machine));
    restoring_ = false;
    if (!restored) return false;
    lines_.start_over(machine);
    if (const std::optional<StreamLine> status = lines_.take_status(machine)) send_line(*status);
    if (picture_restored_) send_line(LineStream::picture_line(*picture_restored_));
    return true;
  }

  // Any input: the wait ends, and frames go at their own pace again.
  void input() {
    last_input_ = Clock::now();
    frames_passing_ = 0;
    page_wake();
  }

  static EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* event, void* data) {
    auto& self = *static_cast<WebFrontEnd*>(data);
    if (self.asking_) return EM_FALSE;
    const std::string_view key = event->key;
    if (key == "F11") {
      if (!event->repeat) page_toggle_fullscreen();
      return EM_TRUE;
    }
    if (event->ctrlKey && !event->altKey &&
        (key == "z" || key == "Z" || key == "y" || key == "Y")) {
      self.ask_undo(key == "z" || key == "Z");
      return EM_TRUE;
    }
    const KeyRoute route = page_key_route();
    const bool function_key = key.size() > 1 && key[0] == 'F';
    if (route == KeyRoute::kControls && !function_key) return EM_FALSE;
    // The text field's input brings the characters, whichever keyboard typed them.
    if (route == KeyRoute::kEntry && key.size() == 1) return EM_FALSE;
    const std::optional<KeyStroke> stroke =
        key_for_web_event({key, event->ctrlKey != 0, event->altKey != 0});
    if (!stroke) return EM_FALSE;
    self.type(*stroke);
    return EM_TRUE;
  }

  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& self = *static_cast<WebFrontEnd*>(data);
    MouseDriver& mouse = self.machine_->mouse;
    double width = 0, height = 0;
    emscripten_get_element_css_size(kScreen, &width, &height);
    if (type != EMSCRIPTEN_EVENT_MOUSEUP && width > 0 && height > 0) {
      const auto x = static_cast<int>(event->targetX * kScreenWidth / width);
      const auto y = static_cast<int>(event->targetY * kScreenHeight / height);
      mouse.host_move(static_cast<int16_t>(std::clamp(x, 0, kScreenWidth - 1)),
                      static_cast<int16_t>(std::clamp(y, 0, kScreenHeight - 1)));
    }
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
      const uint16_t bit = event->button == 0 ? kLeftButton : event->button == 2 ? kRightButton : 0;
      const uint16_t buttons = mouse.position().buttons;
      mouse.host_buttons(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? (buttons | bit) : (buttons & ~bit));
      if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) static_cast<void>(self.answer_tap());
    }
    self.input();
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
  }

  ScreenTextReader screen_text_;
  LineStream lines_;
  KeyQueue keys_;
  std::string text_;  // the last screen text the page asked for
  Machine* machine_ = nullptr;
  PresentedFrame frame_;
  LineHistory* history_ = nullptr;
  std::deque<bool> undo_asked_;  // undo (true) or redo, oldest first
  bool asking_ = false;          // the page asks whether to continue
  bool restoring_ = false;       // undo or redo puts the machine back
  // The picture that undo or redo put back, if it changed the picture.
  std::optional<std::optional<uint8_t>> picture_restored_;
  uint64_t shown_generation_ = ~uint64_t{0};
  int frames_passing_ = 0;
  // Frames since the last change presented, and between it and the change before.
  int frames_since_change_ = 0, change_period_ = 0;
  Clock::time_point last_input_ = Clock::now(), last_wait_ = Clock::now();
  bool key_or_click_ = false;
};

}  // namespace

std::unique_ptr<FrontEnd> make_web_front_end(ScreenTextReader screen_text) {
  return std::make_unique<WebFrontEnd>(std::move(screen_text));
}

}  // namespace ruvo

// Undo (1) or redo (0) for the page's buttons, carried out at the game's next wait.
extern "C" EMSCRIPTEN_KEEPALIVE void ruvo_undo(int undo) {
  if (ruvo::playing) ruvo::playing->ask_undo(undo != 0);
}

// The screen of the game being played as text (empty while none is); valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ruvo_screen_text() {
  static const std::string none;
  return (ruvo::playing ? ruvo::playing->screen_text() : none).c_str();
}

// A tap on the screen: answers what waits for any key, and then (1) the tap is no mouse
// click, so the game's pointer stays where it is.
extern "C" EMSCRIPTEN_KEEPALIVE int ruvo_tap() {
  return ruvo::playing && ruvo::playing->answer_tap() ? 1 : 0;
}

// An on-screen key of the page, by its event name ("Enter", "F3").
extern "C" EMSCRIPTEN_KEEPALIVE void ruvo_press_key(const char* key) {
  if (ruvo::playing) ruvo::playing->press(key);
}

// Text typed into the game's text field.
extern "C" EMSCRIPTEN_KEEPALIVE void ruvo_type_text(const char* utf8) {
  if (ruvo::playing) ruvo::playing->type_text(utf8);
}
