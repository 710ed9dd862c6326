#pragma once
// Opening and closing the picture area in accelerating, then decelerating steps.

#include <cstdint>

namespace ruvo {

struct Runtime;

// Change PictureHeight towards 2 x midpoint - PictureHeight through resize_picture_area.
void animate_open(Runtime& rt, int midpoint);
void animate_close(Runtime& rt, int midpoint);

}  // namespace ruvo
