#pragma once
// Opening and closing the picture area in accelerating, then decelerating steps.

#include <array>
#include <cstdint>

#include "pictures/pictures_state.h"

namespace ruvo {

struct Pictures;

// At most every entry of the StepTable twice and one middle step.
struct AnimationSteps {
  std::array<int, 2 * kStepTable.size() + 1> step{};
  std::size_t count = 0;
  void push(int lines) { step[count++] = lines; }
};

// The steps (signed line counts) that carry an area of `height` lines to 2 x midpoint - height,
// opening (direction +1) or closing (-1), at the given AreaSpeed.
AnimationSteps animation_steps(int height, int midpoint, int direction, uint8_t area_speed);

// Change PictureHeight towards 2 x midpoint - PictureHeight through resize_picture_area.
void animate_open(Pictures& rt, int midpoint);
void animate_close(Pictures& rt, int midpoint);

}  // namespace ruvo
