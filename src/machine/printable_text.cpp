/*
 * Filters text byte by byte, so the result is as long as the input. The locale variables pick the
 * substitute for a filtered byte. Error messages are filtered whole, then split at the line feeds
 * that the default `kept` lets through.
 */
#include "machine/printable_text.h"

#include <cstdio>
#include <cstdlib>

namespace ruvo {
namespace {

bool printable_ascii(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x7E;
}

// The game's font draws a code by its low seven bits and has glyphs for 0x20-0x7A only.
char glyph_character(unsigned char byte) {
  // 0xC1 becomes 0x41, 'A'; 0xFB becomes 0x7B, past the last glyph, so a blank.
  const unsigned char code = byte & 0x7F;
  return code >= 0x20 && code <= 0x7A ? static_cast<char>(code) : ' ';
}

bool names_utf8(std::string_view locale) {
  for (const std::string_view codeset : {"UTF-8", "utf-8", "UTF8", "utf8"})
    if (locale.find(codeset) != std::string_view::npos) return true;
  return false;
}

}  // namespace

TextCharset terminal_charset() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides alone: LC_ALL=C gives kAscii even when LANG names
    // UTF-8.
    if (value && *value) return names_utf8(value) ? TextCharset::kUtf8 : TextCharset::kAscii;
  }
  return TextCharset::kAscii;
}

std::string printable_text(std::string_view bytes, TextCharset charset, std::string_view kept) {
  std::string text(bytes);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (printable_ascii(byte) || kept.find(c) != std::string_view::npos) continue;
    c = charset == TextCharset::kUtf8 ? glyph_character(byte) : '?';
  }
  return text;
}

void report_error(std::string_view message) {
  const std::string text = printable_text(message, terminal_charset());
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    std::fprintf(stderr, "ruvo: %.*s\n", static_cast<int>(line.size()), line.data());
    // The last line may have no line feed to skip, so the count is capped at what is left.
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
  }
}

}  // namespace ruvo
