#pragma once
// The picture area over the text: resizing in double-buffered steps, the retrace wait.

#include <cstdint>

namespace ruvo {

struct Runtime;

// Waits while a vertical retrace is in progress, then until the next one begins.
void wait_vertical_retrace(Runtime& rt);
// Moves the lower edge of the picture area by a signed number of lines.
void resize_picture_area(Runtime& rt, int delta_lines);

}  // namespace ruvo
