// Placeholder until picture files land.
#include "pictures/picture_files.h"

namespace ruvo {

void show_prompt_and_wait(Runtime&, std::string_view) {}

}  // namespace ruvo
