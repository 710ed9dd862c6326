/*
 * Reads the dictionary source line by line into a DictionarySource and stops with SourceError at
 * the first fault. The first token of a line picks the handler, and a line without a keyword holds
 * dictionary words. The handlers share the result so far and the current line number, so order in
 * the source matters: base precedes the sections, words join the section declared last, and an
 * attribute name must be declared before a word uses it. Reference targets are only split here;
 * the builder finds them later, so they may lie further down.
 */
#include "dictionary_source.h"

#include "source_text.h"

namespace ruvo::tools {

namespace {

constexpr uint32_t kMaxAttributeCode = 252;  // stored as code + 3, which must not be 0

// Good for one parse: parse moves result_ out at the end, and file_ is only a view of the caller's
// name.
class Parser {
 public:
  Parser(std::string_view file) : file_(file) {}

  DictionarySource parse(std::string_view source) {
    for (const SourceLine& line : split_lines(source)) {
      line_ = line.number;
      std::string_view text = line.text.substr(0, line.text.find('#'));
      const auto words = tokens(text);
      if (words.empty()) continue;
      // Keywords are matched exactly and only at the start of a line, so the word base can still
      // be given further along a line, or as BASE.
      if (words[0] == "base") {
        base(words);
      } else if (words[0] == "section") {
        section(words);
      } else if (words[0] == "attribute") {
        attribute(words);
      } else if (words[0] == "reserve") {
        reserve(words);
      } else {
        // Gets the text rather than the tokens, so ':' and '->' need no spaces around them.
        word_line(text);
      }
    }
    return std::move(result_);
  }

 private:
  [[noreturn]] void fail(std::string_view message) const {
    throw SourceError(file_, line_, message);
  }

  uint32_t number(std::string_view token, uint32_t most) const {
    const auto value = parse_number(token);
    if (!value || *value > most) {
      std::string message = "'";
      message.append(token).append("' is not a number from 0 to ").append(std::to_string(most));
      fail(message);
    }
    return *value;
  }

  void expect_count(const std::vector<std::string_view>& words, std::size_t count,
                    std::string_view form) const {
    if (words.size() != count) fail("expected " + std::string(form));
  }

  void base(const std::vector<std::string_view>& words) {
    expect_count(words, 2, "base N");
    // The first section's lowest number comes from base, so a later change would slip past that
    // check.
    if (!result_.sections.empty()) fail("base must come before the first section");
    result_.base = static_cast<uint16_t>(number(words[1], 0xFFFF));
  }

  void section(const std::vector<std::string_view>& words) {
    expect_count(words, 3, "section N NAME");
    const uint32_t n = number(words[1], 0xFFFF);
    // With base 1 the first section is 1 or higher, and after 5 the next is 6 or higher; the
    // builder's filling of gaps relies on rising numbers. After 65535 the least is 65536, which
    // number() does not admit, so no section can follow.
    const uint32_t least =
        result_.sections.empty() ? result_.base : result_.sections.back().number + 1u;
    if (n < least)
      fail("section " + std::to_string(n) + " must be at least " + std::to_string(least));
    if (!is_name(words[2])) fail("'" + std::string(words[2]) + "' is not a name");
    const std::string name = symbol_part(words[2]);
    for (const auto& s : result_.sections) {
      if (s.name == name) fail("section " + name + " is already defined");
      // The builder looks these two kinds up by low byte and takes the first hit, so 6 and 262
      // (0x106) cannot both exist. Other low bytes may repeat.
      if ((s.number & 0xFF) == (n & 0xFF) &&
          ((n & 0xFF) == kAttributeSection || (n & 0xFF) == kReferenceSection)) {
        fail("only one section can have the low byte " + std::to_string(n & 0xFF));
      }
    }
    result_.sections.push_back({static_cast<uint16_t>(n), name, line_, {}});
  }

  void attribute(const std::vector<std::string_view>& words) {
    expect_count(words, 3, "attribute NAME N");
    if (!is_name(words[1])) fail("'" + std::string(words[1]) + "' is not a name");
    const std::string name = symbol_part(words[1]);
    const uint32_t code = number(words[2], kMaxAttributeCode);
    if (code == 0) fail("attribute codes run from 1 to 252");
    if (!result_.attributes.emplace(name, static_cast<uint8_t>(code)).second) {
      fail("attribute " + name + " is already defined");
    }
  }

  void reserve(const std::vector<std::string_view>& words) {
    expect_count(words, 3, "reserve NAME N");
    if (!is_name(words[1])) fail("'" + std::string(words[1]) + "' is not a name");
    const std::string name = symbol_part(words[1]);
    for (const auto& area : result_.reserved) {
      if (area.name == name) fail("reserved area " + name + " is already defined");
    }
    result_.reserved.push_back({name, static_cast<uint16_t>(number(words[2], 0xFFFF))});
  }

  uint8_t attribute_code(std::string_view token) const {
    if (const auto code = parse_number(token)) {
      if (*code == 0 || *code > kMaxAttributeCode) fail("attribute codes run from 1 to 252");
      return static_cast<uint8_t>(*code);
    }
    const auto found = result_.attributes.find(symbol_part(token));
    if (found == result_.attributes.end()) fail("unknown attribute " + std::string(token));
    return found->second;
  }

  void check_word(std::string_view word) const {
    for (const char c : word) {
      const auto u = static_cast<unsigned char>(c);
      // The builder sets bit 7 on a word's last letter, so the letters themselves must fit in
      // seven bits.
      if (u <= 0x20 || u >= 0x7F)
        fail("word '" + std::string(word) + "' has a character that is not printable ASCII");
    }
    if (word.front() == '_' || word.back() == '_') {
      fail("word '" + std::string(word) + "' may not begin or end with '_'");
    }
    if (word.find(':') != std::string_view::npos)
      fail("word '" + std::string(word) + "' contains ':'");
  }

  void word_line(std::string_view text) {
    if (result_.sections.empty()) fail("words must follow a section line");
    DictionarySection& current = result_.sections.back();
    const uint8_t kind = current.number & 0xFF;
    std::string_view words = text;
    std::vector<uint8_t> attributes;
    std::string target_section, target_word;
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
      if (kind != kAttributeSection) fail("attributes (':') belong to the section with low byte 6");
      words = text.substr(0, colon);
      for (const auto token : tokens(text.substr(colon + 1)))
        attributes.push_back(attribute_code(token));
    }
    if (const auto arrow = text.find("->"); arrow != std::string_view::npos) {
      if (kind != kReferenceSection)
        fail("references ('->') belong to the section with low byte 11");
      words = text.substr(0, arrow);
      const auto target = tokens(text.substr(arrow + 2));
      const auto dot = target.size() == 1 ? target[0].find('.') : std::string_view::npos;
      // Without exactly one token dot is npos and the || stops there, so target[0] is not read
      // from an empty list. The first dot splits: A.b.c means word b.c of section A.
      if (dot == std::string_view::npos || dot == 0 || dot + 1 == target[0].size()) {
        fail("expected -> SECTION.word");
      }
      target_section = symbol_part(target[0].substr(0, dot));
      target_word = std::string(target[0].substr(dot + 1));
    } else if (kind == kReferenceSection) {
      fail("a word of the reference section needs -> SECTION.word");
    }
    const auto list = tokens(words);
    if (list.empty()) fail("no word before ':' or '->'");
    for (const auto word : list) {
      check_word(word);
      // Words on one line share its attributes or its target: "take get : 1 2" gives both words
      // the codes 1 and 2. Their order sets the index that the builder assigns.
      current.words.push_back({std::string(word), line_, attributes, target_section, target_word});
    }
  }

  std::string_view file_;
  int line_ = 0;
  DictionarySource result_;
};

}  // namespace

DictionarySource parse_dictionary_source(std::string_view source, std::string_view file_name) {
  return Parser(file_name).parse(source);
}

}  // namespace ruvo::tools
