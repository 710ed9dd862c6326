// The headless script reader on any text: an error names a place inside the text, and a
// script that parses holds only what its text can give.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "frontends/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ruvo::parse_script(text);
  if (const auto* error = std::get_if<ruvo::ScriptError>(&parsed)) {
    if (error->line < 1 || error->column < 1 || error->message.empty()) __builtin_trap();
  } else if (std::get<ruvo::Script>(parsed).size() > size) {
    __builtin_trap();
  }
  return 0;
}
