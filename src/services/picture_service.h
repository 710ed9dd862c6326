#pragma once
// The picture service (operations 0-6), picture loading and the title picture.

#include <cstdint>

namespace ruvo {

struct Runtime;

// Host service 12: D0.b picture, D1.b show/remove, D2.b operation; C := 0 afterwards.
void picture_service(Runtime& rt);
// Operation 0's second half: closes nothing, finds, decodes and opens picture `picture` to
// the height the area had when the service was called (its full height when that was 0).
// A picture that cannot be found or decoded leaves the area closed with PictureLimit 0.
void load_picture(Runtime& rt, uint8_t picture, uint16_t height_at_call);
// Start-up: picture 30 in title mode on the second page until a key; then the second page and
// the PictureBuffer are cleared, so no piece of the title shows later through the status
// line or in an area opened before the first picture.
void show_title_picture(Runtime& rt);
// Tells the machine what the area shows: the picture decoded last while the area is open,
// nothing while it is closed.
void tell_shown_picture(Runtime& rt);

}  // namespace ruvo
