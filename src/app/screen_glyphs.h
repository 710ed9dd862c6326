#pragma once
// The system's font as the capture reads it, for the screen-text outputs.

#include <vector>

#include "frontends/capture/screen_capture.h"

namespace ruvo {

std::vector<Glyph> screen_glyphs();

}  // namespace ruvo
