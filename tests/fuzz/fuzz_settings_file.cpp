// The settings file on any bytes: every setting taken is one the command line could give, and
// every notice is one line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ruvo::Options options;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& notice : ruvo::apply_settings(text, "ruvo.conf", options))
    if (notice.find('\n') != std::string::npos || notice.empty()) std::abort();
  if (options.scale < 0 || options.scale > 16) std::abort();
  return 0;
}
