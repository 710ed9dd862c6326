/*
 * Breaks source text into numbered lines and tokens, checks numbers and names, forms assembler
 * symbols, and reads or writes whole files. The line, trim and token helpers return views into the
 * caller's text and copy nothing, so that text must outlive them. A failed parse or read comes
 * back as an empty optional and a failed write as false, while SourceError is there for parsers to
 * throw with a file and line.
 */
#include "source_text.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ruvo::tools {

SourceError::SourceError(std::string_view file, int line, std::string_view message)
    : std::runtime_error(std::string(file) + ":" + std::to_string(line) + ": " +
                         std::string(message)) {}

std::vector<SourceLine> split_lines(std::string_view source) {
  std::vector<SourceLine> lines;
  int number = 1;
  while (!source.empty()) {
    const auto end = source.find('\n');
    std::string_view text = source.substr(0, end);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({number++, text});
    // A final LF leaves the source empty and ends the loop, so "a\n" is one line, not two.
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> result;
  std::size_t pos = 0;
  while ((pos = text.find_first_not_of(" \t", pos)) != std::string_view::npos) {
    const auto end = text.find_first_of(" \t", pos);
    result.push_back(text.substr(pos, end == std::string_view::npos ? end : end - pos));
    if (end == std::string_view::npos) break;
    pos = end;
  }
  return result;
}

std::optional<uint32_t> parse_number(std::string_view token) {
  int base = 10;
  // A bare "0x" is too short to match, stays decimal and is refused at the 'x'.
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
    token.remove_prefix(2);
    base = 16;
  }
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
  // The token must be used up: "12a" stops early and 4294967296 overflows, so both give nothing.
  if (token.empty() || error != std::errc{} || end != token.data() + token.size()) {
    return std::nullopt;
  }
  return value;
}

bool is_name(std::string_view token) {
  if (token.empty() || std::isdigit(static_cast<unsigned char>(token[0]))) return false;
  for (const char c : token) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

std::string symbol_part(std::string_view text) {
  std::string symbol;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up become '_' one by one; "a-b" gives A_B.
    symbol += std::isalnum(u) && u < 0x80 ? static_cast<char>(std::toupper(u)) : '_';
  }
  return symbol;
}

std::string equ_line(std::string_view name, long value) {
  return "\t.equ " + std::string(name) + ", " + std::to_string(value) + "\n";
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool write_file(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error still shows in the state tested next.
  out.close();
  return static_cast<bool>(out);
}

bool write_file(const std::filesystem::path& path, std::string_view text) {
  return write_file(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace ruvo::tools
