#pragma once
// The layer under the machine: owns the window or the script, feeds keys and the mouse into
// the machine and shows its frames. The machine calls these hooks; a hook may throw
// ProgramExit (window closed, script input exhausted) and nothing else.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "machine/awaited.h"

namespace ruvo {

class Machine;
class LineHistory;

// One moment at which the program waits for the player (see FrontEnd::player_awaited).
struct PlayerWait {
  // What the system said it waits for; kNothing when the program said nothing (a program
  // that polls DOS without saying why still waits for a key).
  Awaited what = Awaited::kNothing;
  // The first call of this wait: the system has begun waiting for `what` and its first poll
  // found nothing. (Keys typed ahead are taken without a call; the first call then comes at
  // the first poll that finds the buffer empty, still with `begins` set.) Every later call
  // of the same wait has it false, including those after a nested wait (a menu opened from
  // the line editor) has ended.
  bool begins = false;
  // The program waits without letting frames pass: it polled again with no retrace since
  // its last poll that found nothing, or read the mouse over and over with no retrace and
  // no key poll between. Time passes only if the front end lets it pass here. When false,
  // the program paces itself by retraces (the line editor polls once per cursor blink of
  // eight retraces; an open menu makes the idle call once a retrace).
  bool spinning = false;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // The machine is built on this front end (called once, from the machine's constructor).
  virtual void attach(Machine&) {}
  // Undo and redo for the player (see line_history.h), handed over before the machine is
  // built; it outlives the front end's use of it. A front end without undo ignores it.
  virtual void use_line_history(LineHistory&) {}
  // A moment to continue was kept for this game; the game's start played unseen up to its
  // first line. With `refusal` empty the moment is in place on the machine: asks the player
  // whether to continue where they left off (window: a question over the moment). Otherwise
  // the moment cannot be continued and `refusal` says why ("it is damaged"): the player is
  // told, and offered a new game. Called at most once, before the first line is shown; may
  // end the run with ProgramExit. False: a new game, which the machine then holds.
  virtual bool ask_to_continue(Machine&, const std::string& /*refusal*/) { return false; }
  // The machine was put back at a kept moment at its first line: what it shows is new to the
  // front end (the terminal prints the text window's rows as they stand).
  virtual void resumed(Machine&) {}
  // A vertical retrace begins: block until the next frame (window: the next 1/60 s tick,
  // presenting the shown page if it changed; headless: at once, counting one virtual frame).
  virtual void next_frame(Machine& machine) = 0;

  // The player is being waited for. The machine decides this, once for every front end:
  //  - at each key poll that finds nothing: DOS console input (06h, and 0Ch after its
  //    flush) with the keyboard buffer empty, or the DOS idle call (28h) that a wait which
  //    looks at the BIOS for keys makes while no key waits (the open menus);
  //  - at each mouse read (function 3) after the eighth in a row with no retrace and no key
  //    poll between (a program that waits on the mouse alone; the line editor reads it at
  //    most three times a retrace).
  // How often: the line editor's wait calls it once per cursor blink (eight retraces), an
  // open menu once a retrace, the "<MORE>" and key prompts at every poll of their loops
  // (those have `spinning` set from the second poll on).
  // What each value of `wait.what` means:
  //  - kLine: the line editor waits for a key of the line being typed. The system holds one
  //    kLine wait from the moment it asks for a line until the line is finished, so `begins`
  //    is set once per line, at the first moment the game waits for it (the place for an
  //    undo snapshot, or for a terminal to print the prompt and read a line); the calls
  //    after it, while the line is typed and edited, have `begins` false.
  //  - kMore: "<MORE>" waits for any key; a key put in the buffer answers it (an automatic
  //    answer: the terminal, or a script run with --answer-more).
  //  - kKey: a prompt (disk, printer, critical error) waits for any key; a key put in the
  //    buffer answers it.
  //  - kTitle: the title picture waits for any key.
  //  - kMenuChoice: an open menu waits for the mouse, F5-F9 or a key that closes it.
  //  - kNothing: a program polls without saying why.
  // What a front end may do here: put keys into the keyboard buffer and move or press the
  // mouse (the program sees them at its next poll or read), show the screen, sleep until an
  // input event or the next frame (when `spinning`; otherwise the program's own retraces
  // sleep), read the machine's whole state (the system is between two of its steps), or end
  // the run with ProgramExit. It must not call back into the program.
  virtual void player_awaited(Machine& machine, const PlayerWait& wait) = 0;

  // The program read the mouse driver (function 3): the mouse may be updated before the
  // read answers. Called after player_awaited when that read also counts as waiting.
  virtual void mouse_read(Machine&) {}
  // A keystroke was taken from the keyboard buffer.
  virtual void key_taken(Machine&) {}
  // Every few million instructions of a long computation.
  virtual void pump(Machine&) {}
  // An audible bell.
  virtual void bell() {}
  // The picture area now shows picture `number`, or (nullopt) no picture: it closed, or the
  // picture could not be shown. Called once for each change; the game cannot see it.
  virtual void picture_changed(Machine&, std::optional<uint8_t> /*number*/) {}
  // A file the program wrote as a whole (a saved game) has just taken its place as the host
  // file `file`. False: the front end could not keep it (the page's storage refused it), and
  // the program is told that the write failed.
  virtual bool file_replaced(Machine&, const std::filesystem::path& /*file*/) { return true; }
  // A data file holds less than its own tables say: start-up reads it as it is, as the
  // original did, and standard error says so. `problem` names the file and what is wrong, in
  // a player's words. The page ends the run here (ProgramExit): it plays no damaged game.
  virtual void data_file_problem(Machine&, const std::string& /*problem*/) {}
  // The program ended with a message on the game screen: keep it visible (window: until a key
  // or the window is closed; headless: nothing).
  virtual void linger(Machine&) {}
  // The program has ended, whichever way: what is left to show is shown (the terminal's last
  // words).
  virtual void program_ended(Machine&) {}
};

}  // namespace ruvo
