#pragma once
// Headless front end: virtual time, input from a script, outputs on request.
//
// Every retrace wait passes at once and counts one frame. Script items are delivered one at
// a time, as a person at the keyboard would: the next item is scheduled only after the
// previous one was observed.
//  - A key or {wait N} is scheduled when the program polls DOS console input and finds
//    nothing, or makes the DOS idle call (the open menus, which look at the BIOS for keys);
//    a mouse item also when the program reads the mouse driver.
//  - A scheduled key or mouse item takes effect at the end of the next retrace wait or at
//    the next such poll (a mouse item: or driver read), whichever comes first. Mouse items
//    scheduled at reads come one a frame, at its first read, so every reader in a frame
//    sees the same mouse.
//  - A key is observed when a reader takes it from the keyboard buffer, a mouse item when a
//    driver read has reported it (at once while the program does not use the driver),
//    {wait N} after N frames: retrace waits, or polls with no retrace between them.
//  - {shot}, {text} and {mount} are carried out the moment they are scheduled, so they see
//    the settled screen; {type-ahead} puts its keys into the keyboard buffer at once.
//  - A program that reads the mouse many times with no frame and no key poll between waits
//    for the player as well: items are scheduled at its reads, and {wait} frames pass.
// When the program waits for input and the script has nothing left, the run ends with
// ProgramExit{kExitInputEnded}.

#include <cstdint>
#include <deque>

#include "frontends/headless/script.h"
#include "machine/front_end.h"

namespace ruvo {

class HeadlessFrontEnd : public FrontEnd {
 public:
  HeadlessFrontEnd() = default;  // no input: the first wait for the player ends the run
  explicit HeadlessFrontEnd(Script script);

  void attach(Machine& machine) override;
  void next_frame(Machine& machine) override;
  void keyboard_idle(Machine& machine) override;
  void mouse_read(Machine& machine) override;
  void key_taken(Machine& machine) override;

  uint64_t frames() const { return frames_; }
  // Items of the script not yet observed.
  size_t items_left() const { return script_.items.size() - next_; }

 private:
  enum class Stage { kNone, kScheduled, kInEffect };
  const ScriptItem* current() const {
    return next_ < script_.items.size() ? &script_.items[next_] : nullptr;
  }
  bool current_is_mouse() const;
  void schedule_at_idle(Machine& machine);
  void take_effect(Machine& machine);
  void observed(Machine& machine);
  void run_type_ahead(Machine& machine);
  void refill_keyboard(Machine& machine);
  void carry_out_at_once(Machine& machine, const ScriptItem& item);

  Script script_;
  size_t next_ = 0;  // the item being delivered
  Stage stage_ = Stage::kNone;
  uint64_t frames_ = 0;
  uint64_t wait_started_ = 0;         // frame count when a {wait N} was scheduled
  std::deque<KeyStroke> type_ahead_;  // typed-ahead keys the 16-key buffer has no room for yet
  uint64_t reads_since_frame_ = 0;    // mouse reads since the last frame or key poll
  uint64_t last_mouse_frame_ = ~uint64_t{0};  // when the last mouse item was observed
  uint64_t reads_without_progress_ = 0;  // mouse reads since the last key poll or item delivered
  bool polled_since_frame_ = false;
};

}  // namespace ruvo
