#pragma once
// The picture area over the text: resizing in double-buffered steps, the retrace wait.

#include <cstdint>

namespace ruvo {

struct Runtime;

struct PictureState;

// The most PictureHeight may be: PictureLimit, but never more than the 266 rows of the
// picture-area layout (PictureLimit holds 280 at start-up and the title's height after it).
uint16_t picture_area_limit(const PictureState& ps);
// Waits while a vertical retrace is in progress, then until the next one begins.
void wait_vertical_retrace(Runtime& rt);
// Moves the lower edge of the picture area by a signed number of lines, within 0 to
// PictureLimit (and never beyond 266 lines), in one step built in the hidden page; leaves the
// pointer on the top line of the menu bar.
void resize_picture_area(Runtime& rt, int delta_lines);
// The last part of a step: the hidden page's old menu bar gives way to the text under it.
void erase_old_menu_bar(Runtime& rt);

}  // namespace ruvo
