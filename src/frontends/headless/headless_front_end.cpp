// The headless front end's delivery of script items (the rules are in the header).
#include "frontends/headless/headless_front_end.h"

#include <cstdio>
#include <fstream>

#include "frontends/headless/screen_capture.h"
#include "startup/platform/machine.h"
#include "startup/platform/program_exit.h"

namespace ruvo {
namespace {

// Mouse reads in a row, with no frame and no key poll, after which the program counts as
// waiting on the mouse (the pointer reads it at most three times a frame).
constexpr uint64_t kReadsWhileWaitingOnTheMouse = 8;
// Frames in a row, each with a look at the player (a mouse read or a BIOS key look that found
// nothing) and no DOS poll, after which the program counts as waiting on those looks: an open
// menu. The line editor polls every eight frames. Text output looks too (the type-ahead
// drain), with a retrace at each scroll, but a page of it ends at "<MORE>", which polls, and
// has fewer scrolls than this; the menus' unroll and roll-up look at nothing, so a menu that
// has just closed does not count as waiting.
constexpr uint64_t kLookingFramesWhileWaiting = 32;
// A program that reads the mouse this often, with no key poll and no item delivered, waits
// for input the script will never give (a key while a menu waits for the button).
constexpr uint64_t kReadsWithoutProgress = 100000;

// Headless runs repeat exactly: the clock stands at noon.
constexpr DosTime kHeadlessTime{12, 0, 0, 0};

[[noreturn]] void input_ended() {
  throw ProgramExit{kExitInputEnded, "headless input exhausted", false};
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(Script script) : script_(std::move(script)) {}

bool HeadlessFrontEnd::current_is_mouse() const {
  const ScriptItem* item = current();
  return item && (item->kind == ScriptItem::Kind::kMouseMove ||
                  item->kind == ScriptItem::Kind::kMouseButton);
}

void HeadlessFrontEnd::attach(Machine& machine) {
  machine.dos.set_fixed_time(kHeadlessTime);
  run_type_ahead(machine);
}

void HeadlessFrontEnd::next_frame(Machine& machine) {
  ++frames_;
  reads_since_frame_ = 0;
  polled_since_frame_ = false;
  looking_frames_ = looked_since_frame_ ? looking_frames_ + 1 : 0;
  looked_since_frame_ = false;
  if (stage_ == Stage::kScheduled) take_effect(machine);
  const ScriptItem* item = current();
  if (stage_ == Stage::kInEffect && item->kind == ScriptItem::Kind::kWait &&
      frames_ - wait_started_ >= item->count)
    observed(machine);
}

void HeadlessFrontEnd::keyboard_idle(Machine& machine) {
  reads_since_frame_ = 0;
  reads_without_progress_ = 0;
  looking_frames_ = 0;
  looked_since_frame_ = false;
  // A program that waits by polling alone, with no retrace between polls (the prompts that
  // wait for any key), lets one frame pass per poll, as time would pass in the window.
  if (polled_since_frame_ && stage_ == Stage::kInEffect &&
      current()->kind == ScriptItem::Kind::kWait)
    next_frame(machine);
  polled_since_frame_ = true;
  const ScriptItem* item = current();
  // A key in effect but no longer in the buffer was thrown away by a flush: deliver it again.
  if (stage_ == Stage::kScheduled ||
      (stage_ == Stage::kInEffect && item->kind == ScriptItem::Kind::kKey)) {
    take_effect(machine);
  } else if (stage_ == Stage::kNone) {
    schedule_at_idle(machine);
  }
}

void HeadlessFrontEnd::mouse_read(Machine& machine) {
  const size_t item_before = next_;
  const bool reads_alone = ++reads_since_frame_ > kReadsWhileWaitingOnTheMouse;
  const bool waiting = looks_like_waiting();
  // One mouse item a frame, taking effect at the frame's first read, so that every reader
  // in a frame sees the same mouse, as with a hand that moves slower than the screen.
  if (current_is_mouse()) {
    if (stage_ == Stage::kNone && (frames_ != last_mouse_frame_ || reads_alone))
      stage_ = Stage::kScheduled;
    if (stage_ == Stage::kScheduled) take_effect(machine);
    if (stage_ == Stage::kInEffect) observed(machine);
    if (next_ != item_before) last_mouse_frame_ = frames_;
  }
  // A program that reads the mouse but polls no key, over many reads with no frame between
  // (a menu waiting for the button's release) or over many frames (an open menu), waits on
  // the mouse alone. That is waiting for the player too: the next item is scheduled, and in
  // a loop of reads alone time passes for a {wait}.
  if (next_ == item_before && !current_is_mouse()) {
    if (reads_alone && stage_ == Stage::kInEffect && current()->kind == ScriptItem::Kind::kWait) {
      next_frame(machine);
    } else if ((reads_alone || waiting) && stage_ == Stage::kNone) {
      schedule_at_idle(machine);
    }
  }
  reads_without_progress_ = next_ != item_before ? 0 : reads_without_progress_ + 1;
  if (reads_without_progress_ > kReadsWithoutProgress) input_ended();
}

void HeadlessFrontEnd::key_taken(Machine& machine) {
  const ScriptItem* item = current();
  if (stage_ == Stage::kInEffect && item->kind == ScriptItem::Kind::kKey) observed(machine);
  refill_keyboard(machine);
}

// An open menu with the keyboard pointer looks at the BIOS every frame and neither polls DOS
// nor reads the mouse.
void HeadlessFrontEnd::key_peeked_empty(Machine& machine) {
  if (looks_like_waiting() && stage_ == Stage::kNone) schedule_at_idle(machine);
}

// A look at the player shows that the program waits without polling DOS when frames of such
// looks have gone before it. Only the first look of a frame with no item delivered counts:
// the round before it has settled the screen (the pointer drawn, the highlight moved) for a
// {shot} or {text}, and a click taken at a look is acted on before the next item comes.
bool HeadlessFrontEnd::looks_like_waiting() {
  const bool first_of_frame = !looked_since_frame_;
  looked_since_frame_ = true;
  return first_of_frame && looking_frames_ > kLookingFramesWhileWaiting;
}

// The program waits for the player: the next item is scheduled, and items that need no
// delivery are carried out now.
void HeadlessFrontEnd::schedule_at_idle(Machine& machine) {
  while (const ScriptItem* item = current()) {
    switch (item->kind) {
      case ScriptItem::Kind::kShot:
      case ScriptItem::Kind::kText:
      case ScriptItem::Kind::kMount:
      case ScriptItem::Kind::kMountEmpty:
        carry_out_at_once(machine, *item);
        ++next_;
        continue;
      case ScriptItem::Kind::kTypeAhead:
        run_type_ahead(machine);
        return;
      case ScriptItem::Kind::kWait:
        if (item->count == 0) {
          ++next_;
          continue;
        }
        wait_started_ = frames_;
        stage_ = Stage::kInEffect;
        return;
      case ScriptItem::Kind::kKey:
      case ScriptItem::Kind::kMouseMove:
      case ScriptItem::Kind::kMouseButton:
        stage_ = Stage::kScheduled;
        return;
    }
  }
  if (type_ahead_.empty()) input_ended();
}

void HeadlessFrontEnd::take_effect(Machine& machine) {
  const ScriptItem& item = *current();
  switch (item.kind) {
    case ScriptItem::Kind::kKey:
      if (!machine.keyboard.push(item.key)) return;  // no room yet: stays scheduled
      stage_ = Stage::kInEffect;
      return;
    case ScriptItem::Kind::kMouseMove:
      machine.mouse.host_move(item.x, item.y);
      break;
    case ScriptItem::Kind::kMouseButton: {
      const uint16_t buttons = machine.mouse.position().buttons;
      machine.mouse.host_buttons(item.down ? (buttons | item.button) : (buttons & ~item.button));
      break;
    }
    default:
      return;
  }
  stage_ = Stage::kInEffect;
  // A program that has not reset the driver never reads it: nothing would observe the item.
  if (!machine.mouse.in_use()) observed(machine);
}

void HeadlessFrontEnd::observed(Machine& machine) {
  ++next_;
  stage_ = Stage::kNone;
  looked_since_frame_ = true;  // the program answers the item before the frame ends
  run_type_ahead(machine);
}

void HeadlessFrontEnd::run_type_ahead(Machine& machine) {
  while (current() && current()->kind == ScriptItem::Kind::kTypeAhead) {
    type_ahead_.insert(type_ahead_.end(), current()->keys.begin(), current()->keys.end());
    ++next_;
  }
  refill_keyboard(machine);
}

// Typed-ahead keys wait here while the BIOS buffer is full, so none is lost (a sound choice
// for scripts, which type ahead whole commands; a person typing that fast would hear beeps).
void HeadlessFrontEnd::refill_keyboard(Machine& machine) {
  while (!type_ahead_.empty() && machine.keyboard.push(type_ahead_.front()))
    type_ahead_.pop_front();
}

void HeadlessFrontEnd::carry_out_at_once(Machine& machine, const ScriptItem& item) {
  switch (item.kind) {
    case ScriptItem::Kind::kShot:
      if (!write_screenshot_png(machine.ega, item.path))
        std::fprintf(stderr, "ruvo: cannot write the screenshot %s\n", item.path.c_str());
      break;
    case ScriptItem::Kind::kText: {
      std::ofstream out(item.path, std::ios::binary | std::ios::trunc);
      out << read_screen_text(machine.ega) << '\n';
      if (!out) std::fprintf(stderr, "ruvo: cannot write the screen text %s\n", item.path.c_str());
      break;
    }
    case ScriptItem::Kind::kMount:
      machine.drives.mount(item.drive, item.path);
      break;
    case ScriptItem::Kind::kMountEmpty:
      machine.drives.mount_empty(item.drive);
      break;
    default:
      break;
  }
}

}  // namespace ruvo
