#pragma once
// The question asked at the game's first line when a moment was kept: "Continue where you
// left off? Enter: continue, N: new game", over the moment itself; or, when the moment cannot
// be continued, why not, and "Enter: new game".

#include <string>

namespace ruvo {

class Ega;
class SdlDisplay;

// True for Enter (continue), false for N or Esc (a new game); closing the window ends the run
// (ProgramExit). With a refusal every answer is a new game.
bool ask_to_continue_in_window(SdlDisplay& display, const Ega& ega, const std::string& refusal);

}  // namespace ruvo
