// What the terminal and standard error are given of untrusted bytes.
#include "machine/printable_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ruvo {
namespace {

TEST(PrintableText, OnlyPrintableAsciiAndTheKeptLineEndsPass) {
  struct Case {
    std::string_view bytes;
    TextCharset charset;
    std::string_view kept;
    std::string_view shown;
  };
  const Case cases[] = {
      {"plain text, 0-9 ~\n", TextCharset::kAscii, "\n", "plain text, 0-9 ~\n"},
      {"\x1b]0;title\x07", TextCharset::kAscii, "\n", "?]0;title?"},
      {"a\r\nb\tc\x7f", TextCharset::kAscii, "\n", "a?\nb?c?"},
      {"a\r\nb", TextCharset::kAscii, "\r\n", "a\r\nb"},
      {std::string_view("nul\0", 4), TextCharset::kAscii, "", "nul?"},
      {"line\n", TextCharset::kAscii, "", "line?"},
      // With UTF-8 a byte shows as the font draws it: by its low seven bits, blank where the
      // font has no glyph; a C1 control (0x9B) is no escape either.
      {"\xc1\xe2\x9b[2J\x1b\xfb", TextCharset::kUtf8, "\n", "Ab [2J  "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printable_text(c.bytes, c.charset, c.kept), c.shown) << c.bytes;
}

TEST(PrintableText, TheCharsetFollowsTheLocaleVariablesInTheirOrder) {
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    TextCharset charset;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, TextCharset::kAscii},
      {nullptr, nullptr, "en_GB.UTF-8", TextCharset::kUtf8},
      {nullptr, "C", "en_GB.UTF-8", TextCharset::kAscii},
      {"C.utf8", "C", nullptr, TextCharset::kUtf8},
      {"", nullptr, "de_DE.ISO-8859-1", TextCharset::kAscii},
  };
  for (const Case& c : cases) {
    const auto set = [](const char* name, const char* value) {
      if (value)
        setenv(name, value, 1);
      else
        unsetenv(name);
    };
    set("LC_ALL", c.lc_all);
    set("LC_CTYPE", c.lc_ctype);
    set("LANG", c.lang);
    EXPECT_EQ(terminal_charset(), c.charset)
        << (c.lang ? c.lang : "") << (c.lc_ctype ? c.lc_ctype : "");
  }
}

}  // namespace
}  // namespace ruvo
