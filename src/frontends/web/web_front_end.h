#pragma once
// The browser page's front end: the EGA screen on the page's canvas, keys and the mouse from
// the page's events (emscripten/html5.h), the bell through Web Audio, fullscreen on F11.
//
// Every wait hands the browser the control: a retrace waits for the page's next animation
// frame; once the program polls for input again and again with no frame between, it waits
// for the player, and sleeps until an input event or the next frame. While the player has
// been awaited and quiet for a while, one wake covers several frames, which then pass at
// once, so the page idles lightly and the program's timing keeps its average rate. At the
// line editor, once the quiet player has seen its cursor blink, the program sleeps until an
// input event and the page blinks the cursor by itself.
// A game the player opens on the page ends the run (ProgramExit) at the next wait.
// For the page's tests, the page can read the screen as text (ruvo_screen_text) through the
// glyphs passed in.

#include <memory>

#include "frontends/capture/screen_capture.h"
#include "machine/front_end.h"

namespace ruvo {

std::unique_ptr<FrontEnd> make_web_front_end(ScreenTextReader screen_text);

}  // namespace ruvo
