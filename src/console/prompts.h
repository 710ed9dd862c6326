#pragma once
// The prompts that wait for a key: the disk prompt, the disk and printer errors.

#include <string_view>

namespace ruvo {

struct Console;

// Shows a "$"-ended text at the text cursor, flushes the keyboard, waits for a key, erases it.
void show_prompt_and_wait(Console& rt, std::string_view dollar_text);

}  // namespace ruvo
