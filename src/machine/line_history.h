#pragma once
// Undo and redo of whole lines of input, for the front ends (the window's Ctrl+Z and Ctrl+Y, a
// script's {undo} and {redo}, a terminal's /undo and /redo). The program implements it with
// snapshots of the whole run-time, one taken each time the game begins waiting for a new line;
// a front end is handed one through FrontEnd::use_line_history.
//
// Call undo and redo only from FrontEnd::player_awaited while the wait is for a line
// (`wait.what == Awaited::kLine`); anywhere else they do nothing and answer false. After one,
// the whole machine (screen, keyboard buffer, mouse, transcript) is as it was when that line
// was asked for, and the game goes on from there when player_awaited returns.

namespace ruvo {

class Machine;

class LineHistory {
 public:
  virtual ~LineHistory() = default;
  // Back to the start of the line before the current one; false when there is none.
  virtual bool undo(Machine& machine) = 0;
  // Forward again to the start of a line undone, while no new line was asked for since; false
  // when there is none.
  virtual bool redo(Machine& machine) = 0;
};

}  // namespace ruvo
