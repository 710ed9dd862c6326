#pragma once
// The front end the options ask for: headless with its script, or the window (where the
// mouse is on by default).

#include <memory>
#include <string>

#include "app/options.h"
#include "startup/platform/front_end.h"

namespace ruvo {

struct FrontEndChoice {
  std::unique_ptr<FrontEnd> front_end;  // null on error
  std::string error;
  int status = 0;
};

// title: the game's folder name, for the window.
FrontEndChoice choose_front_end(const Options& options, const std::string& title);

}  // namespace ruvo
