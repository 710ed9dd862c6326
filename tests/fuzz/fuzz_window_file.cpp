// The remembered window file on any bytes: a file is taken only whole and in range, and a
// placement taken is written back as the same placement.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontends/sdl/sdl_window_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<ruvo::WindowPlacement> placement = ruvo::parse_window_placement(text);
  if (!placement) return 0;
  if (placement->width <= 0 || placement->height <= 0) std::abort();
  if (ruvo::parse_window_placement(ruvo::format_window_placement(*placement)) != placement)
    std::abort();
  return 0;
}
