/*
 * Trims the row first, then copies it in one pass, measuring each gap to choose its separator.
 */
#include "frontends/capture/status_line.h"

namespace ruvo {

std::string status_line(std::string_view row) {
  const auto first = row.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  row = row.substr(first, row.find_last_not_of(' ') + 1 - first);
  std::string line = "[ ";
  for (std::size_t i = 0; i < row.size();) {
    if (row[i] != ' ') {
      line += row[i++];
      continue;
    }
    // The trimmed row ends in a non-blank, so this search always finds one.
    const std::size_t run = row.find_first_not_of(' ', i) - i;
    line += run > 1 ? " | " : " ";
    i += run;
  }
  return line + " ]";
}

}  // namespace ruvo
