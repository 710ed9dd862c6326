// The headless script reader on any text: an error names a place inside the text, and a
// script that parses holds only what its text can give, every item of it read back in turn.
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
    return 0;
  }
  const ruvo::Script& script = std::get<ruvo::Script>(parsed);
  size_t items = 0;
  for (ruvo::Script::Place place; script.item_at(place); place = script.after(place)) ++items;
  if (items != script.size() || items > size) __builtin_trap();
  return 0;
}
