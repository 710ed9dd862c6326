#pragma once
// The menu bar under the picture and its four pull-down menus of command words.

namespace ruvo {

struct Runtime;

void build_menus(Runtime& rt);
// Draws MenuBarImage at the bar top of FrontPage.
void draw_menu_bar(Runtime& rt);
// Called at each retrace while the line editor waits, unless MenusOff. True when a word was
// chosen (placed in the input line with MenuChoiceMark set).
bool handle_menu_click(Runtime& rt);

}  // namespace ruvo
