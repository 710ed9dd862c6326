#pragma once
// The picture service (operations 0-6), picture loading and the title picture.

#include <cstdint>

namespace ruvo {

struct Runtime;

// Host service 12: D0.b picture, D1.b show/remove, D2.b operation; C := 0 afterwards.
void picture_service(Runtime& rt);
// Start-up: picture 30 in title mode, shown until a key.
void show_title_picture(Runtime& rt);

}  // namespace ruvo
