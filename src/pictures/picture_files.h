#pragma once
// Picture files, the picture index and the disk prompts.

#include <string_view>

namespace ruvo {

struct Runtime;

// Shows a "$"-ended text at the text cursor, flushes the keyboard, waits for a key, erases it.
void show_prompt_and_wait(Runtime& rt, std::string_view dollar_text);

}  // namespace ruvo
