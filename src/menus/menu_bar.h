#pragma once
// The menu bar under the picture and its four pull-down menus of command words.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ruvo {

struct Menus;

// Menu m owns words 4m to 4m+3: three items, then its title.
inline constexpr std::array<std::string_view, 16> kCommandWords = {
    "Quit",   "Save",    "Restore", "Files",     //
    "Normal", "Brief",   "Verbose", "Text",      //
    "Title",  "Faster",  "Slower",  "Graphics",  //
    "Hint",   "Printer", "Credits", "Goodies",
};

// Start-up: writes the words into MenuBarImage and the four MenuPanel images.
void build_menus(Menus& rt);
// Draws MenuBarImage at the bar top (line 14 + PictureHeight) of FrontPage, after every
// scroll and every change of the picture height.
void draw_menu_bar(Menus& rt);
// Called at each retrace while the line editor waits, unless MenusOff. Runs a menu opened by a
// left click (or F9) on the bar to its end, and returns the word chosen, if any.
std::optional<std::string_view> handle_menu_click(Menus& rt);

}  // namespace ruvo
