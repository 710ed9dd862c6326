// The steps come from the StepTable, shifted left by AreaSpeed: they grow until the next one
// would pass the midpoint, one middle step carries the area as far past the midpoint as it
// was short of it, and the steps used are then repeated in reverse order.
#include "pictures/picture_animation.h"

#include <algorithm>

#include "pictures/picture_area.h"
#include "runtime.h"

namespace ruvo {

namespace {

int step_size(const PictureState& ps, std::size_t i) {
  return kStepTable[i] << ps.AreaSpeed;
}

// direction +1 opens, -1 closes.
void animate(Runtime& rt, int midpoint, int direction) {
  PictureState& ps = rt.pictures;
  std::size_t used = 0;
  while (used < kStepTable.size() &&
         direction * (midpoint - (ps.PictureHeight + direction * step_size(ps, used))) >= 0) {
    resize_picture_area(rt, direction * step_size(ps, used));
    ++used;
  }
  if (midpoint != ps.PictureHeight) resize_picture_area(rt, 2 * (midpoint - ps.PictureHeight));
  while (used > 0) resize_picture_area(rt, direction * step_size(ps, --used));
}

}  // namespace

void animate_open(Runtime& rt, int midpoint) {
  const PictureState& ps = rt.pictures;
  const int limit = picture_area_limit(ps);
  if (2 * midpoint - ps.PictureHeight > limit) midpoint = (ps.PictureHeight + limit) / 2;
  animate(rt, midpoint, +1);
}

void animate_close(Runtime& rt, int midpoint) {
  animate(rt, midpoint, -1);
}

}  // namespace ruvo
