/*
 * Counting the characters put before the '$' lets the prompt be erased exactly once a key arrives;
 * the echo is held off throughout, so neither step is printed.
 */
#include "console/prompts.h"

#include "console/console.h"
#include "console/printer_echo.h"
#include "console/screen_text.h"
#include "keyboard/type_ahead.h"

namespace ruvo {

void show_prompt_and_wait(Console& rt, std::string_view dollar_text) {
  const EchoHeldOff held(rt);
  std::size_t shown = 0;
  for (; shown < dollar_text.size() && dollar_text[shown] != '$'; ++shown) {
    put_char(rt, static_cast<uint8_t>(dollar_text[shown]));
  }
  wait_for_fresh_key(rt.machine, Awaited::kKey);
  erase_chars(rt, shown);
}

}  // namespace ruvo
