#pragma once
// Headless front end: virtual time, input from a script, outputs on request.
//
// Every retrace wait passes at once and counts one frame. Script items are delivered one at
// a time, as a person at the keyboard would: the next item is scheduled only after the
// previous one was observed.
//  - A key or {wait N} is scheduled when the machine says the player is awaited
//    (FrontEnd::player_awaited); a mouse item also when the program reads the mouse driver.
//  - A scheduled key or mouse item takes effect at the end of the next retrace wait or when
//    the player is next awaited (a mouse item: or at a driver read), whichever comes first.
//    Mouse items scheduled at reads come one a frame, at its first read, so every reader in
//    a frame sees the same mouse.
//  - A key is observed when a reader takes it from the keyboard buffer, a mouse item when a
//    driver read has reported it (at once while the program does not use the driver),
//    {wait N} after N frames: retrace waits, or moments at which the program waits without
//    letting frames pass (PlayerWait::spinning), each of which counts as a frame.
//  - {shot}, {text}, {mount} and {swap} are carried out the moment they are scheduled, so
//    they see the settled screen; {type-ahead} puts its keys into the keyboard buffer at once.
//  - {undo} and {redo} are carried out the moment they are scheduled, through the
//    LineHistory handed over; one scheduled while the game waits for no line, or that finds
//    nothing to undo or redo, says so on standard error and the script goes on.
// When the program waits for input and the script has nothing left, the run ends with
// ProgramExit{kExitInputEnded}; so it does when an item has been in effect for
// kFramesWithoutProgress frames and nothing took it (a key while a menu waits for the
// button). A program that computes too long without waiting for the player (a runaway game
// program) ends the run with ProgramExit{kExitFatal} and a message: see InstructionBudget.

#include <cstdint>
#include <optional>

#include "frontends/capture/key_queue.h"
#include "frontends/capture/screen_capture.h"
#include "frontends/headless/script.h"
#include "machine/front_end.h"
#include "machine/machine.h"

namespace ruvo {

// Headless runs repeat exactly: the clock always says 12:34:56.78, which also seeds the
// random generator away from 0 (where it only ever yields 41).
inline constexpr DosTime kHeadlessTime{12, 34, 56, 78};

// How many instructions the program may run without waiting for the player. The front end
// counts them by the pump (FrontEnd::pump), which the processor calls every `per_pump`
// instructions, from the last moment the player was awaited; so the run ends at the first pump
// past `most`, up to `per_pump` instructions later. No limit when `per_pump` is 0.
struct InstructionBudget {
  uint64_t most = 0;
  uint64_t per_pump = 0;
};

class HeadlessFrontEnd : public FrontEnd {
 public:
  HeadlessFrontEnd() = default;  // no input: the first wait for the player ends the run
  // {text} reads the screen with `screen_text`; without it, a {text} writes nothing and says
  // so.
  explicit HeadlessFrontEnd(Script script, std::optional<ScreenTextReader> screen_text = {},
                            InstructionBudget budget = {});

  void attach(Machine& machine) override;
  void use_line_history(LineHistory& history) override { history_ = &history; }
  void next_frame(Machine& machine) override;
  void player_awaited(Machine& machine, const PlayerWait& wait) override;
  void mouse_read(Machine& machine) override;
  void key_taken(Machine& machine) override;
  // A stop requested by a signal ends the run; so does a runaway program (InstructionBudget).
  void pump(Machine& machine) override;

  // "<MORE>" is answered at once with a key of the front end's own, so a script need not
  // know where it comes.
  void answer_more(bool on) { answer_more_ = on; }

  uint64_t frames() const { return frames_; }
  // Items of the script not yet observed.
  size_t items_left() const { return script_.size() - next_.item; }

 private:
  enum class Stage { kNone, kScheduled, kInEffect };
  std::optional<ScriptItem> current() const { return script_.item_at(next_); }
  bool current_is_mouse() const;
  void schedule_at_idle(Machine& machine);
  void take_effect(Machine& machine);
  void observed(Machine& machine);
  void run_type_ahead(Machine& machine);
  void refill_keyboard(Machine& machine);
  void carry_out_at_once(Machine& machine, const ScriptItem& item);
  void undo_or_redo(Machine& machine, const ScriptItem& item);

  Script script_;
  LineHistory* history_ = nullptr;
  std::optional<ScreenTextReader> screen_text_;
  Script::Place next_;  // the item being delivered
  Stage stage_ = Stage::kNone;
  uint64_t frames_ = 0;
  uint64_t wait_started_ = 0;    // frame count when a {wait N} was scheduled
  uint64_t effect_started_ = 0;  // frame count when the item in effect took effect
  KeyQueue type_ahead_;          // typed-ahead keys the 16-key buffer has no room for yet
  uint64_t last_mouse_frame_ = ~uint64_t{0};  // when the last mouse item was observed
  InstructionBudget budget_;
  uint64_t pumps_since_player_ = 0;  // pumps since the player was last awaited
  bool answer_more_ = false;
};

}  // namespace ruvo
