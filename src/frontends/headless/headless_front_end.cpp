// The headless front end's delivery of script items (the rules are in the header).
#include "frontends/headless/headless_front_end.h"

#include <cstdio>
#include <fstream>

#include "frontends/headless/screen_capture.h"
#include "machine/machine.h"
#include "machine/program_exit.h"

namespace ruvo {
namespace {

// Mouse reads in a row, with no frame and no key poll, after which the program counts as
// waiting on the mouse (the pointer reads it at most three times a frame).
constexpr uint64_t kReadsWhileWaitingOnTheMouse = 8;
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
  if (stage_ == Stage::kScheduled) take_effect(machine);
  const ScriptItem* item = current();
  if (stage_ == Stage::kInEffect && item->kind == ScriptItem::Kind::kWait &&
      frames_ - wait_started_ >= item->count)
    observed(machine);
}

void HeadlessFrontEnd::keyboard_idle(Machine& machine) {
  reads_since_frame_ = 0;
  reads_without_progress_ = 0;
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
  // One mouse item a frame, taking effect at the frame's first read, so that every reader
  // in a frame sees the same mouse, as with a hand that moves slower than the screen.
  if (current_is_mouse()) {
    if (stage_ == Stage::kNone && (frames_ != last_mouse_frame_ || reads_alone))
      stage_ = Stage::kScheduled;
    if (stage_ == Stage::kScheduled) take_effect(machine);
    if (stage_ == Stage::kInEffect) observed(machine);
    if (next_ != item_before) last_mouse_frame_ = frames_;
  }
  // A program that reads the mouse over and over with no frame between and polls no key
  // waits on the mouse alone. That is waiting for the player too: the next item is
  // scheduled, and time passes for a {wait}. (Reads frame by frame prove nothing: the
  // picture's edge reads the mouse at every step of its animation. The open menus make the
  // DOS idle call instead.)
  if (next_ == item_before && !current_is_mouse() && reads_alone) {
    if (stage_ == Stage::kInEffect && current()->kind == ScriptItem::Kind::kWait) {
      next_frame(machine);
    } else if (stage_ == Stage::kNone) {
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
