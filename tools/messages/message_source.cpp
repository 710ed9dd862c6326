/*
 * Parses message source text into a map ordered by message number and passes it on to be coded. A
 * header line opens a message, and the text lines after it are joined to that message until the
 * next header. The parser remembers the line it is on so that a fault found deep in a header or an
 * escape can name its place, and the first fault ends the parse by exception. The map is moved out
 * at the end, so a parser serves one source.
 */
#include <cctype>

#include "message_builder.h"
#include "source_text.h"

namespace ruvo::tools {

namespace {

class Parser {
 public:
  explicit Parser(std::string_view file) : file_(file) {}

  std::map<uint16_t, SourceMessage> parse(std::string_view source) {
    // Points into the map; std::map never moves its elements, so later headers do not disturb it.
    SourceMessage* current = nullptr;
    for (const SourceLine& line : split_lines(source)) {
      line_ = line.number;
      // Trimming comes before escapes are resolved, so a blank wanted at either end of a line has
      // to be written \s.
      const std::string_view text = trim(line.text);
      if (text.empty() || text[0] == '#') continue;
      if (text[0] == '=') {
        current = &header(text.substr(1));
        continue;
      }
      if (!current) fail("text before the first '= N' line");
      if (!current->text.empty()) current->text += ' ';
      append_text(current->text, text);
      // Tested on resolved text, so \x40 is caught as well.
      if (current->text.starts_with('@')) fail("a message may not begin with '@' (a pause mark)");
    }
    return std::move(messages_);
  }

 private:
  [[noreturn]] void fail(std::string_view message) const {
    throw SourceError(file_, line_, message);
  }

  SourceMessage& header(std::string_view rest) {
    const auto words = tokens(rest);
    if (words.empty() || words.size() > 2) fail("expected = N or = N NAME");
    const auto number = parse_number(words[0]);
    if (!number || *number >= kMessageCount) fail("message numbers run from 0 to 1799");
    std::string name;
    if (words.size() == 2) {
      if (!is_name(words[1])) fail("'" + std::string(words[1]) + "' is not a name");
      name = symbol_part(words[1]);
      // Names are compared in symbol form: door_a and Door_A clash, as both would define the same
      // symbol. Unnamed messages hold an empty name and never match.
      for (const auto& [n, m] : messages_) {
        if (m.name == name) {
          fail("message name " + name + " is already used at line " + std::to_string(m.line));
        }
      }
    }
    // An existing message is left untouched, so its line is still that of the first definition.
    const auto [at, added] =
        messages_.try_emplace(static_cast<uint16_t>(*number), SourceMessage{line_, name, {}});
    if (!added) {
      fail("message " + std::to_string(*number) + " is already defined at line " +
           std::to_string(at->second.line));
    }
    return at->second;
  }

  void append_text(std::string& out, std::string_view text) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c != '\\') {
        // This also refuses a tab inside a line.
        if (c < 0x20 || c >= 0x7F)
          fail("only printable ASCII characters can be written; use \\xNN");
        out += static_cast<char>(c);
        continue;
      }
      if (++i == text.size()) fail("'\\' at the end of a line");
      switch (text[i]) {
        case '\\':
        case '#':
        case '=':
          out += text[i];
          break;
        case 's':
          out += ' ';
          break;
        case 'x': {
          const bool two_digits = i + 2 < text.size() &&
                                  std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                                  std::isxdigit(static_cast<unsigned char>(text[i + 2]));
          const auto code =
              two_digits ? parse_number("0x" + std::string(text.substr(i + 1, 2))) : std::nullopt;
          // 0 is the coder's end character, and codes above 0x7F would fall outside its 128
          // counts.
          if (!code || *code == 0 || *code > 0x7F) fail("\\xNN needs two hex digits from 01 to 7F");
          out += static_cast<char>(*code);
          // Stops on the second digit; the loop's own step moves past it.
          i += 2;
          break;
        }
        default:
          fail(std::string("unknown escape \\") + text[i]);
      }
    }
  }

  std::string_view file_;
  int line_ = 0;
  std::map<uint16_t, SourceMessage> messages_;
};

}  // namespace

std::map<uint16_t, SourceMessage> parse_message_source(std::string_view source,
                                                       std::string_view file_name) {
  return Parser(file_name).parse(source);
}

BuiltMessages build_messages(std::string_view source, std::string_view file_name) {
  return code_messages(parse_message_source(source, file_name), file_name);
}

}  // namespace ruvo::tools
