#pragma once
// Closing a window as a person does with its close button: the delete request that a window
// manager sends (the tests' X server has no window manager). False without a display.

namespace ruvo::testing {

bool close_window(unsigned long window);

}  // namespace ruvo::testing
