/*
 * Turns pasted UTF-8 into lines of printable ASCII. The text is decoded one code point at a time,
 * each is folded to the nearest ASCII through two tables, and the folded text is then cut at its
 * line ends. Folding comes first, so the length limit counts the characters that result: an
 * ellipsis takes three places.
 */
#include "frontends/capture/pasted_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace ruvo {
namespace {

// U+00C0 to U+017F, one letter each; '#' marks the letters written with two.
constexpr std::string_view kLatinLetters =
    "AAAAAA#CEEEEIIIIDNOOOOOxOUUUUY##aaaaaa#ceeeeiiiidnooooo/ouuuuy#y"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi##JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo##"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatinLetters.size() == 0x180 - 0xC0);

// Holds the two-letter forms for the '#' places above, besides spaces, quotes and dashes; a '#'
// letter without an entry here would vanish.
constexpr std::array<std::pair<char32_t, std::string_view>, 27> kOtherSigns = {{
    {0x00A0, " "},  {0x00AB, "\""}, {0x00BB, "\""},  {0x00C6, "AE"}, {0x00DE, "Th"}, {0x00DF, "ss"},
    {0x00E6, "ae"}, {0x00FE, "th"}, {0x0132, "IJ"},  {0x0133, "ij"}, {0x0152, "OE"}, {0x0153, "oe"},
    {0x2010, "-"},  {0x2011, "-"},  {0x2012, "-"},   {0x2013, "-"},  {0x2014, "-"},  {0x2015, "-"},
    {0x2018, "'"},  {0x2019, "'"},  {0x201A, "'"},   {0x201B, "'"},  {0x201C, "\""}, {0x201D, "\""},
    {0x201E, "\""}, {0x201F, "\""}, {0x2026, "..."},
}};

// The next code point of `text` from `at` (moved past it); nullopt for a byte that starts
// no well-formed UTF-8 sequence, which is then skipped alone.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t first = byte(at++);
  if (first < 0x80) return first;
  // The lead byte tells how many bytes follow; 0x80-0xC1 can't start a sequence and give -1.
  const int more = first >= 0xF0 && first < 0xF5 ? 3 : first >= 0xE0 ? 2 : first >= 0xC2 ? 1 : -1;
  if (more < 0 || first >= 0xF5 || at + more > text.size()) return std::nullopt;
  // Keeps the lead byte's payload: E2 80 93 gives 2, then 0x80, then 0x2013, a dash.
  char32_t code = first & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  // Moved only once every following byte has passed, so a broken sequence costs just its first
  // byte.
  at += more;
  return code;
}

void append_folded(char32_t code, std::string& out) {
  if (code == '\t') {
    out += ' ';
  } else if (code == '\n' || code == '\r' || (code >= ' ' && code <= '~')) {
    out += static_cast<char>(code);
  } else if (code >= 0xC0 && code < 0x180 && kLatinLetters[code - 0xC0] != '#') {
    out += kLatinLetters[code - 0xC0];
  } else {
    // A code point found in neither table adds nothing.
    for (const auto& [sign, ascii] : kOtherSigns)
      if (sign == code) out += ascii;
  }
}

}  // namespace

std::string folded_to_ascii(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();)
    if (const std::optional<char32_t> code = next_code_point(utf8, at)) append_folded(*code, out);
  return out;
}

std::vector<PastedLine> pasted_lines(std::string_view utf8, std::size_t longest) {
  const std::string text = folded_to_ascii(utf8);
  std::vector<PastedLine> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", begin);
    // False only for a last line that no CR or LF ends.
    const bool entered = end != std::string::npos;
    const std::string line = text.substr(begin, entered ? end - begin : std::string::npos);
    // Tabs are spaces by now, so a line of tabs counts as blank too.
    if (line.find_first_not_of(' ') != std::string::npos)  // blank lines are left out
      lines.push_back({line.substr(0, longest), entered});
    if (!entered) break;
    // CR LF counts as one line end: in "a\r\nb" the next line begins at 3.
    begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace ruvo
