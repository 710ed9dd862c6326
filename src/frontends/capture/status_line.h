#pragma once
// The status row as one line of text.

#include <string>
#include <string_view>

namespace ruvo {

// The row's words with each run of blanks between them shown as " | ", inside "[ " and " ]":
// "  BEACH        Moves 3     Score 0 " gives "[ BEACH | Moves 3 | Score 0 ]". A single blank
// stays a blank. A blank row gives an empty text.
std::string status_line(std::string_view row);

}  // namespace ruvo
