// Clipboard text as typed lines: line ends of every kind, blank lines left out, the longest
// line, and letters and signs beyond ASCII folded to what the game's editor takes.
#include "frontends/capture/pasted_text.h"

#include <gtest/gtest.h>

namespace ruvo {
namespace {

TEST(PastedText, LinesEndInEveryWayAndTheLastMayStayOpen) {
  struct Case {
    const char* clipboard;
    std::size_t longest;
    std::vector<std::pair<std::string, bool>> lines;
  } cases[] = {
      {"take shell\nnorth", 191, {{"take shell", true}, {"north", false}}},
      {"take shell\r\nnorth\r\n", 191, {{"take shell", true}, {"north", true}}},
      {"a\rb\n\n   \nc\n", 191, {{"a", true}, {"b", true}, {"c", true}}},
      {"", 191, {}},
      {"\n\n", 191, {}},
      {"abcdefgh\nxy", 5, {{"abcde", true}, {"xy", false}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, bool>> got;
    for (const PastedLine& line : pasted_lines(c.clipboard, c.longest))
      got.emplace_back(line.text, line.entered);
    EXPECT_EQ(got, c.lines) << c.clipboard;
  }
}

TEST(PastedText, FoldsToPrintableAscii) {
  struct Case {
    const char* utf8;
    const char* ascii;
  } cases[] = {
      {"caf\xC3\xA9 na\xC3\xAFve \xC3\x85ngstr\xC3\xB6m", "cafe naive Angstrom"},
      {"\xE2\x80\x9Cquoted\xE2\x80\x9D and \xE2\x80\x98single\xE2\x80\x99",
       "\"quoted\" and 'single'"},
      {"a\tb\xE2\x80\x94"
       "c\xE2\x80\xA6",
       "a b-c..."},
      {"\xC3\x86sop \xC3\x9F \xC5\x93uvre \xC5\x81\xC3\xB3" "d\xC5\xBA", "AEsop ss oeuvre Lodz"},
      {"snow \xE2\x98\x83 man \xF0\x9F\x98\x80!", "snow  man !"},  // no ASCII form
      {"bad \xFF\xC3 bytes \x01\x7F", "bad  bytes "},              // broken UTF-8, controls
  };
  for (const Case& c : cases) EXPECT_EQ(folded_to_ascii(c.utf8), c.ascii) << c.utf8;
}

}  // namespace
}  // namespace ruvo
