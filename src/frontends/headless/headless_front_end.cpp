// The headless front end's delivery of script items (the rules are in the header).
#include "frontends/headless/headless_front_end.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "frontends/capture/stop_request.h"
#include "machine/line_history.h"
#include "machine/machine.h"
#include "machine/output_file.h"
#include "machine/pc_keys.h"
#include "machine/printable_text.h"
#include "machine/program_exit.h"

namespace ruvo {
namespace {

// Frames for which a key or mouse item may stay in effect with nothing taking it before the
// run counts as stuck: the program waits for input the script will never give (a key while a
// menu waits for the button). Over half an hour of the game's time.
constexpr uint64_t kFramesWithoutProgress = 100000;

[[noreturn]] void input_ended() {
  throw ProgramExit{kExitInputEnded, "headless input exhausted", false};
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(Script script, std::optional<ScreenTextReader> screen_text,
                                   InstructionBudget budget)
    : script_(std::move(script)), screen_text_(std::move(screen_text)), budget_(budget) {}

bool HeadlessFrontEnd::current_is_mouse() const {
  const std::optional<ScriptItem> item = current();
  return item && (item->kind == ScriptItem::Kind::kMouseMove ||
                  item->kind == ScriptItem::Kind::kMouseButton);
}

void HeadlessFrontEnd::attach(Machine& machine) {
  machine.dos.set_fixed_time(kRepeatableTime);
  run_type_ahead(machine);
}

void HeadlessFrontEnd::next_frame(Machine& machine) {
  end_run_if_stop_requested();
  ++frames_;
  if (stage_ == Stage::kScheduled) take_effect(machine);
  const std::optional<ScriptItem> item = current();
  if (stage_ != Stage::kInEffect) return;
  if (item->kind == ScriptItem::Kind::kWait) {
    if (frames_ - wait_started_ >= item->count) observed(machine);
  } else if (frames_ - effect_started_ > kFramesWithoutProgress) {
    input_ended();
  }
}

void HeadlessFrontEnd::player_awaited(Machine& machine, const PlayerWait& wait) {
  end_run_if_stop_requested();
  pumps_since_player_ = 0;
  if (answer_more_ && wait.what == Awaited::kMore) {
    if (machine.keyboard.empty()) machine.keyboard.push(kKeySpace);
    return;
  }
  // A program that waits without letting frames pass (the prompts that wait for any key
  // poll with no retrace between) lets one frame pass each time, as time would pass in the
  // window.
  if (wait.spinning && stage_ == Stage::kInEffect && current()->kind == ScriptItem::Kind::kWait)
    next_frame(machine);
  const std::optional<ScriptItem> item = current();
  // A key in effect but no longer in the buffer was thrown away by a flush: deliver it again.
  if (stage_ == Stage::kScheduled ||
      (stage_ == Stage::kInEffect && item->kind == ScriptItem::Kind::kKey)) {
    take_effect(machine);
  } else if (stage_ == Stage::kNone) {
    schedule_at_idle(machine);
  }
}

// One mouse item a frame, taking effect at the frame's first read, so that every reader in a
// frame sees the same mouse, as with a hand that moves slower than the screen.
void HeadlessFrontEnd::mouse_read(Machine& machine) {
  if (!current_is_mouse()) return;
  const size_t item_before = next_.item;
  if (stage_ == Stage::kNone && frames_ != last_mouse_frame_) stage_ = Stage::kScheduled;
  if (stage_ == Stage::kScheduled) take_effect(machine);
  if (stage_ == Stage::kInEffect) observed(machine);
  if (next_.item != item_before) last_mouse_frame_ = frames_;
}

void HeadlessFrontEnd::key_taken(Machine& machine) {
  const std::optional<ScriptItem> item = current();
  if (stage_ == Stage::kInEffect && item->kind == ScriptItem::Kind::kKey) observed(machine);
  refill_keyboard(machine);
}

void HeadlessFrontEnd::pump(Machine&) {
  end_run_if_stop_requested();
  if (budget_.per_pump == 0) return;
  ++pumps_since_player_;
  if (pumps_since_player_ * budget_.per_pump <= budget_.most) return;
  throw ProgramExit{kExitFatal,
                    "the game ran " + std::to_string(pumps_since_player_ * budget_.per_pump) +
                        " instructions without waiting for the player, over the limit of " +
                        std::to_string(budget_.most) + " (--max-instructions)",
                    false};
}

// The program waits for the player: the next item is scheduled, and items that need no
// delivery are carried out now.
void HeadlessFrontEnd::schedule_at_idle(Machine& machine) {
  while (const std::optional<ScriptItem> item = current()) {
    switch (item->kind) {
      case ScriptItem::Kind::kShot:
      case ScriptItem::Kind::kText:
      case ScriptItem::Kind::kMount:
      case ScriptItem::Kind::kMountEmpty:
      case ScriptItem::Kind::kSwap:
        carry_out_at_once(machine, *item);
        next_ = script_.after(next_);
        continue;
      case ScriptItem::Kind::kTypeAhead:
        run_type_ahead(machine);
        return;
      case ScriptItem::Kind::kUndo:
      case ScriptItem::Kind::kRedo:
        undo_or_redo(machine, *item);
        next_ = script_.after(next_);
        continue;
      case ScriptItem::Kind::kWait:
        if (item->count == 0) {
          next_ = script_.after(next_);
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
  const ScriptItem item = *current();
  switch (item.kind) {
    case ScriptItem::Kind::kKey:
      if (!machine.keyboard.push(item.key)) return;  // no room yet: stays scheduled
      if (stage_ != Stage::kInEffect) effect_started_ = frames_;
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
  effect_started_ = frames_;
  stage_ = Stage::kInEffect;
  // A program that has not reset the driver never reads it: nothing would observe the item.
  if (!machine.mouse.in_use()) observed(machine);
}

void HeadlessFrontEnd::observed(Machine& machine) {
  next_ = script_.after(next_);
  stage_ = Stage::kNone;
  run_type_ahead(machine);
}

void HeadlessFrontEnd::run_type_ahead(Machine& machine) {
  for (std::optional<ScriptItem> item = current();
       item && item->kind == ScriptItem::Kind::kTypeAhead; item = current()) {
    for (const KeyStroke key : item->keys) type_ahead_.add(key);
    next_ = script_.after(next_);
  }
  refill_keyboard(machine);
}

// Typed-ahead keys wait here while the BIOS buffer is full, so none is lost (a sound choice
// for scripts, which type ahead whole commands; a person typing that fast would hear beeps).
void HeadlessFrontEnd::refill_keyboard(Machine& machine) {
  type_ahead_.refill(machine.keyboard);
}

void HeadlessFrontEnd::undo_or_redo(Machine& machine, const ScriptItem& item) {
  const bool undo = item.kind == ScriptItem::Kind::kUndo;
  const char* what = undo ? "undo" : "redo";
  if (machine.awaited() != Awaited::kLine) {
    report_error("script line " + std::to_string(item.line) + ": {" + what +
                 "} while the game waits for no line");
  } else if (!history_ || !(undo ? history_->undo(machine) : history_->redo(machine))) {
    report_error("script line " + std::to_string(item.line) + ": nothing to " + what);
  }
}

// An output that cannot be written ends the run as a failure: a script's outputs are what the
// run is for.
void HeadlessFrontEnd::carry_out_at_once(Machine& machine, const ScriptItem& item) {
  const std::filesystem::path path(item.path);
  const auto cannot_write = [&path](const char* what) {
    throw ProgramExit{
        kExitFatal,
        std::string("cannot write ") + what + " " + path.string() + ": " + std::strerror(errno),
        false};
  };
  switch (item.kind) {
    case ScriptItem::Kind::kShot:
      if (!write_screenshot_png(machine.ega, path)) cannot_write("the screenshot");
      break;
    case ScriptItem::Kind::kText: {
      if (!screen_text_) {
        report_error("no font to read the screen text " + path.string() + " with");
        break;
      }
      const std::string text = screen_text_->read(machine.ega) + '\n';
      if (!write_output_file(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}))
        cannot_write("the screen text");
      break;
    }
    case ScriptItem::Kind::kMount:
      machine.drives.mount(item.drive, path);
      break;
    case ScriptItem::Kind::kMountEmpty:
      machine.drives.mount_empty(item.drive);
      break;
    case ScriptItem::Kind::kSwap:
      machine.drives.change_disk(item.drive);
      break;
    default:
      break;
  }
}

}  // namespace ruvo
