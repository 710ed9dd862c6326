// The steps come from the StepTable, shifted left by AreaSpeed: they grow until the next one
// would pass the midpoint, one middle step carries the area as far past the midpoint as it
// was short of it, and the steps used are then repeated in reverse order.
#include "pictures/picture_animation.h"

#include "pictures/picture_area.h"
#include "pictures/pictures.h"

namespace ruvo {

AnimationSteps animation_steps(int height, int midpoint, int direction, uint8_t area_speed) {
  AnimationSteps steps;
  std::size_t used = 0;
  const auto step = [&](std::size_t i) { return direction * (kStepTable[i] << area_speed); };
  while (used < kStepTable.size() && direction * (midpoint - (height + step(used))) >= 0) {
    steps.push(step(used));
    height += step(used++);
  }
  if (midpoint != height) steps.push(2 * (midpoint - height));
  while (used > 0) steps.push(step(--used));
  return steps;
}

namespace {

// The steps are planned ahead: none but possibly the last ones can be clamped (the midpoint
// lies within 0 to the limit), so this is the same as deciding each from PictureHeight.
void animate(Pictures& rt, int midpoint, int direction) {
  const PictureState& ps = rt.pictures;
  const AnimationSteps steps =
      animation_steps(rt.screen.PictureHeight, midpoint, direction, ps.AreaSpeed);
  for (std::size_t i = 0; i < steps.count; ++i) resize_picture_area(rt, steps.step[i]);
}

}  // namespace

void animate_open(Pictures& rt, int midpoint) {
  const PictureState& ps = rt.pictures;
  const int height = rt.screen.PictureHeight, limit = picture_area_limit(ps);
  if (2 * midpoint - height > limit) midpoint = (height + limit) / 2;
  animate(rt, midpoint, +1);
}

void animate_close(Pictures& rt, int midpoint) {
  animate(rt, midpoint, -1);
}

}  // namespace ruvo
