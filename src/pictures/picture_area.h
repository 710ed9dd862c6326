#pragma once
// The picture area over the text: resizing in double-buffered steps, and the drag of its edge.

#include <cstdint>

namespace ruvo {

struct Pictures;
struct PictureState;

// The most PictureHeight may be: PictureLimit, but never more than the 266 rows of the
// picture-area layout (PictureLimit holds 280 at start-up and the title's height after it).
uint16_t picture_area_limit(const PictureState& ps);
// Moves the lower edge of the picture area by a signed number of lines, within 0 to
// PictureLimit (and never beyond 266 lines), in one step built in the hidden page; leaves the
// pointer on the top line of the menu bar.
void resize_picture_area(Pictures& rt, int delta_lines);
// The last part of a step: the hidden page's old menu bar gives way to the text under it.
void erase_old_menu_bar(Pictures& rt);
// The drag of the edge by the pointer (track_pointer's result). resize_picture_area takes a
// signed 8-bit count, so a longer drag goes in steps of at most 127 lines; it stops early once
// a step changes nothing (the area is at its limit).
void drag_picture_edge(Pictures& rt, int lines);

}  // namespace ruvo
