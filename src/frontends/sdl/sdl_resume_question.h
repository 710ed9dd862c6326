#pragma once
// The question asked before the game starts when a resume file is there: "Continue where you
// left off? Enter: continue, N: new game", over the window's frame.

namespace ruvo {

class Ega;
class SdlDisplay;

// True for Enter (continue), false for N or Esc (a new game); closing the window ends the run
// (ProgramExit).
bool ask_to_continue_in_window(SdlDisplay& display, const Ega& ega);

}  // namespace ruvo
