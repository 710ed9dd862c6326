#pragma once
// Helpers shared by the text-data builders: source lines, errors with their place, numbers,
// assembler symbols and output files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo::tools {

// An error in a source, reported as "file:line: message".
class SourceError : public std::runtime_error {
 public:
  SourceError(std::string_view file, int line, std::string_view message);
};

struct SourceLine {
  int number = 0;  // from 1
  std::string_view text;
};

// The lines of a source, without their line ends (LF or CR LF).
std::vector<SourceLine> split_lines(std::string_view source);
// The text without leading and trailing blanks and tabs.
std::string_view trim(std::string_view text);
// The blank-separated tokens of a text.
std::vector<std::string_view> tokens(std::string_view text);
// A decimal or 0x-hexadecimal number, if the whole token is one.
std::optional<uint32_t> parse_number(std::string_view token);
// Letters, digits and '_', not starting with a digit.
bool is_name(std::string_view token);
// A text as an assembler symbol part: capitals, with anything but letters and digits as '_'.
std::string symbol_part(std::string_view text);
// "\t.equ NAME, value\n"
std::string equ_line(std::string_view name, long value);

// The whole file, or nothing if it cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);
// Writes the bytes; false if the file cannot be written.
bool write_file(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool write_file(const std::filesystem::path& path, std::string_view text);

}  // namespace ruvo::tools
