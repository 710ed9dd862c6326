#pragma once
// The screen read back as text through the system's font, as the program's --screen-text and
// a script's {text} read it.

#include <string>

#include "app/screen_glyphs.h"
#include "frontends/capture/screen_capture.h"

namespace ruvo {

inline std::string read_screen_text(const Ega& ega) {
  static const ScreenTextReader reader(screen_glyphs());
  return reader.read(ega);
}

}  // namespace ruvo
