// Placeholder until the menu bar lands.
#include "menus/menu_bar.h"

namespace ruvo {

void build_menus(Runtime&) {}
void draw_menu_bar(Runtime&) {}
bool handle_menu_click(Runtime&) { return false; }

}  // namespace ruvo
