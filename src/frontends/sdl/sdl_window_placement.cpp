// The placement file: five named numbers, one a line, each exactly once.
#include "frontends/sdl/sdl_window_placement.h"

#include <array>
#include <charconv>
#include <sstream>

#include "machine/checked_read.h"
#include "machine/output_file.h"

namespace ruvo {
namespace {

// Both ends are excluded, so a number runs from -65535 to 65535 and a sum such as x + width cannot
// overflow an int.
constexpr int kLargest = 1 << 16;  // no screen is wider; anything beyond is a bad file
constexpr std::size_t kLargestFileBytes = 4096;  // five short lines

}  // namespace

// Each line's name is looked up in a table of pointers to the numbers it may set, so the lines may
// come in any order. The first thing out of place returns nullopt, so a half-filled placement is
// never handed out.
std::optional<WindowPlacement> parse_window_placement(std::string_view text) {
  WindowPlacement placement;
  int fullscreen = -1;
  const std::array<std::pair<std::string_view, int*>, 5> fields = {{{"x", &placement.x},
                                                                    {"y", &placement.y},
                                                                    {"width", &placement.width},
                                                                    {"height", &placement.height},
                                                                    {"fullscreen", &fullscreen}}};
  std::array<bool, fields.size()> seen{};
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack its line end. Without the npos case, end + 1 would wrap to 0 and the
    // same text would be read for ever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, space), number = line.substr(space + 1);
    size_t field = 0;
    while (field < fields.size() && fields[field].first != name) ++field;
    if (field == fields.size() || seen[field]) return std::nullopt;
    int value = 0;
    // from_chars skips no blanks, so a second blank before the number sets problem, as does a
    // number too large for int. With "12px" it stops at the p, short of the end, and the test of
    // stop refuses the line; a CR at the line's end fails the same way.
    const auto [stop, problem] =
        std::from_chars(number.data(), number.data() + number.size(), value);
    if (problem != std::errc() || stop != number.data() + number.size() || value <= -kLargest ||
        value >= kLargest)
      return std::nullopt;
    *fields[field].second = value;
    seen[field] = true;
  }
  for (const bool found : seen)
    if (!found) return std::nullopt;
  // x and y may be negative, as on a display left of the first one.
  if (placement.width <= 0 || placement.height <= 0 || fullscreen < 0 || fullscreen > 1)
    return std::nullopt;
  placement.fullscreen = fullscreen == 1;
  return placement;
}

std::string format_window_placement(const WindowPlacement& placement) {
  std::ostringstream out;
  out << "x " << placement.x << "\ny " << placement.y << "\nwidth " << placement.width
      << "\nheight " << placement.height << "\nfullscreen " << (placement.fullscreen ? 1 : 0)
      << '\n';
  return out.str();
}

std::optional<WindowPlacement> load_window_placement(const std::filesystem::path& file,
                                                     std::string& notice) {
  const ReadResult read = read_checked(file, kLargestFileBytes);
  if (const ReadRefusal* refusal = std::get_if<ReadRefusal>(&read)) {
    // Having no file yet is no error, so notice stays as it was.
    if (refusal->problem != ReadProblem::kMissing)
      notice = refusal->message(file) + "; the window opens in the middle";
    return std::nullopt;
  }
  const std::vector<uint8_t>& bytes = std::get<std::vector<uint8_t>>(read);
  std::optional<WindowPlacement> placement = parse_window_placement(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!placement)
    notice = file.string() + " is not a window's place and size; the window opens in the middle";
  return placement;
}

bool save_window_placement(const std::filesystem::path& file, const WindowPlacement& placement) {
  std::error_code error;
  // The error_code form keeps a failure here from throwing; the result of the write below alone
  // decides what is returned.
  std::filesystem::create_directories(file.parent_path(), error);
  const std::string text = format_window_placement(placement);
  return write_output_file(file,
                           std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace ruvo
