// Placeholder until the window lands.
#include <SDL.h>

namespace ruvo {

bool sdl_available() { return SDL_WasInit(0) == 0; }

}  // namespace ruvo
