#pragma once
// What the player would see, for tests and scripted play: the shown page as a PNG, and the
// screen read back as text.

#include <filesystem>
#include <string>

#include "machine/ega.h"

namespace ruvo {

// The shown page through the palette, 640x350 RGB; false if the file cannot be written.
bool write_screenshot_png(const Ega& ega, const std::filesystem::path& file);

// The 25 rows of the shown page: each 8x14 cell of plane 0 matched against the font,
// normal or inverted; a cell that matches no glyph reads as a space; trailing spaces are
// trimmed and the rows joined with '\n'.
std::string read_screen_text(const Ega& ega);

}  // namespace ruvo
