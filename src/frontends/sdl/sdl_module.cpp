// The entry of the window's module: the program finds it by name once it has loaded the
// module (app/window_module.cpp).
#include "frontends/sdl/sdl_front_end.h"

extern "C" __attribute__((visibility("default"))) const ruvo::WindowFunctions*
ruvo_window_functions() {
  static const ruvo::WindowFunctions functions{&ruvo::open_sdl_front_end, &ruvo::show_error_box};
  return &functions;
}
