#pragma once
// The layer under the machine: owns the window or the script, feeds keys and the mouse into
// the machine and shows its frames. The machine calls these hooks; a hook may throw
// ProgramExit (window closed, script input exhausted).

namespace ruvo {

class Machine;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // The machine is built on this front end (called once, from the machine's constructor).
  virtual void attach(Machine&) {}
  // A vertical retrace begins: block until the next frame (window: the next 1/60 s tick,
  // presenting the shown page if it changed; headless: at once, counting one virtual frame).
  virtual void next_frame(Machine& machine) = 0;
  // The program polled for a key and found none: the player is being waited for.
  virtual void keyboard_idle(Machine& machine) = 0;
  // The program read the mouse driver (function 3).
  virtual void mouse_read(Machine&) {}
  // A keystroke was taken from the keyboard buffer.
  virtual void key_taken(Machine&) {}
  // Every few million instructions of a long computation.
  virtual void pump(Machine&) {}
  // An audible bell.
  virtual void bell() {}
  // The program ended with a message on the game screen: keep it visible (window: until a key
  // or the window is closed; headless: nothing).
  virtual void linger(Machine&) {}
};

}  // namespace ruvo
