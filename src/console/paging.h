#pragma once
// The pending screen line and the "<MORE>" prompt of the main window.

#include <cstdint>

namespace ruvo {

struct Console;

// Takes one finished character (printable, BS, TAB or CR) into the pending line; draws the
// line when it is complete, after the paging prompt when a screenful has gone by.
void page_char(Console& rt, uint8_t ch);
// Shows "<MORE>" with the bell and waits for one key, which is discarded; keys typed before
// the prompt appeared wait in the type-ahead buffer for the next line of input.
void paging_prompt(Console& rt);

}  // namespace ruvo
