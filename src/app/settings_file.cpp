// The settings file: each line read on its own, each key applied where the command line left
// its option unset.
#include "app/settings_file.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <optional>
#include <system_error>
#include <variant>

#include "machine/checked_read.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Reads KEY = VALUE lines and fills in the Options fields that are still unset.
// apply_settings_file fetches the bytes, and apply_settings cuts them into lines and passes the
// values to the functions in kSettings. A bad line yields a notice with file and line number, and
// reading goes on. The Options passed in must already hold the command line's choices, since these
// win by being set; of two valid lines for one key, the first wins for the same reason.
constexpr std::size_t kLargestFileBytes = 64 * 1024;
// The same limit as --scale has in options.cpp. The messages of the scale setting spell the number
// out, so they have to change with it.
constexpr int kLargestScale = 16;

// A setting's value applied to the options; a sentence saying why not otherwise.
using Apply = std::function<std::optional<std::string>(std::string_view, Options&)>;

// The returned text stands between the key and the quoted value in a notice, so it is a phrase
// without a full stop. A valid value that the command line overrides returns nullopt and causes no
// notice.
struct Setting {
  std::string_view key;
  Apply apply;
};

std::optional<bool> switch_of(std::string_view value) {
  for (const std::string_view on : {"on", "yes", "true", "1"})
    if (value == on) return true;
  for (const std::string_view off : {"off", "no", "false", "0"})
    if (value == off) return false;
  return std::nullopt;
}

// An absolute path, or one beginning with ~/ (the home folder).
std::optional<fs::path> path_of(std::string_view value) {
  // With HOME=/home/u, "~/saves" becomes /home/u/saves. The slash is cut off too, because joining
  // a path that begins with one would replace the home folder. "~" alone fails the absolute test
  // below.
  if (value.starts_with("~/")) {
    const char* home = std::getenv("HOME");
    if (!home || !fs::path(home).is_absolute()) return std::nullopt;
    return fs::path(home) / std::string(value.substr(2));
  }
  const fs::path path{std::string(value)};
  return path.is_absolute() ? std::optional(path) : std::nullopt;
}

constexpr std::string_view kPathExpected = "expects an absolute path or one beginning with ~/";

// The functions check the value before they ask whether the option is already set, so a bad value
// is reported even where the command line overrides it.
const std::array<Setting, 4> kSettings = {{
    {"scale",
     [](std::string_view value, Options& o) -> std::optional<std::string> {
       int scale = 0;
       const auto [end, problem] =
           std::from_chars(value.data(), value.data() + value.size(), scale);
       if (problem != std::errc() || end != value.data() + value.size())
         return "expects a number from 1 to 16";
       // A value of 20 gives the notice: scale is out of range (1 to 16), not "20"; left out.
       if (scale < 1 || scale > kLargestScale) return "is out of range (1 to 16)";
       if (o.scale == 0) o.scale = scale;
       return std::nullopt;
     }},
    {"mouse",
     [](std::string_view value, Options& o) -> std::optional<std::string> {
       const std::optional<bool> on = switch_of(value);
       if (!on) return "expects on or off";
       if (!o.mouse) o.mouse = *on;
       return std::nullopt;
     }},
    {"printer",
     [](std::string_view value, Options& o) -> std::optional<std::string> {
       // The empty path stands for "none". It cannot be confused with a file, since path_of
       // returns absolute paths.
       const std::optional<fs::path> file =
           value == "none" ? std::optional(fs::path()) : path_of(value);
       if (!file) return std::string(kPathExpected) + ", or none";
       if (o.printer || o.no_printer) return std::nullopt;
       if (file->empty())
         o.no_printer = true;
       else
         o.printer = *file;
       return std::nullopt;
     }},
    {"save-root",
     [](std::string_view value, Options& o) -> std::optional<std::string> {
       const std::optional<fs::path> root = path_of(value);
       if (!root) return std::string(kPathExpected);
       // Comes before the folder is made, so that an overridden setting leaves nothing behind on
       // the disk.
       if (o.save_dir || o.save_root) return std::nullopt;
       std::error_code error;
       fs::create_directories(*root, error);
       // Whether the folder is there now decides, not the result of making it: one that existed
       // before is as good as a new one.
       if (!fs::is_directory(*root, error)) return "names no folder that can be made";
       o.save_root = *root;
       return std::nullopt;
     }},
}};

// Removing '\r' as well lets files with CRLF line ends work.
std::string_view trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

}  // namespace

std::vector<std::string> apply_settings(std::string_view text, const fs::path& file,
                                        Options& options) {
  std::vector<std::string> notices;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Ruling out a leading '#' here also guarantees a character before any later one, which the
    // next test reads. Without a blank in front, as in "/a#b", the '#' belongs to the value.
    if (line.empty() || line[0] == '#') continue;
    // A comment may follow a setting after a blank.
    if (const std::size_t comment = line.find_first_of("#");
        comment != std::string_view::npos &&
        (line[comment - 1] == ' ' || line[comment - 1] == '\t'))
      line = trimmed(line.substr(0, comment));
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      notices.push_back(where + "not a setting (KEY = VALUE); left out");
      continue;
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    const Setting* setting = nullptr;
    for (const Setting& s : kSettings)
      if (s.key == key) setting = &s;
    if (!setting) {
      notices.push_back(where + "unknown setting \"" + std::string(key) + "\"; left out");
    } else if (const std::optional<std::string> problem = setting->apply(value, options)) {
      notices.push_back(where + std::string(key) + " " + *problem + ", not \"" +
                        std::string(value) + "\"; left out");
    }
  }
  return notices;
}

std::vector<std::string> apply_settings_file(const fs::path& file, Options& options) {
  const ReadResult read = read_checked(file, kLargestFileBytes);
  if (const ReadRefusal* refusal = std::get_if<ReadRefusal>(&read)) {
    // Having no settings file is normal and gives no notice; any other refusal gives one and
    // leaves the options as they were.
    if (refusal->problem == ReadProblem::kMissing) return {};
    return {refusal->message(file) + "; no settings are used"};
  }
  const std::vector<uint8_t>& bytes = std::get<std::vector<uint8_t>>(read);
  return apply_settings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        file, options);
}

}  // namespace ruvo
