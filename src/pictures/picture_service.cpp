// Placeholder until the picture service lands.
#include "pictures/picture_service.h"

namespace ruvo {

void picture_service(Runtime&) {}
void show_title_picture(Runtime&) {}

}  // namespace ruvo
