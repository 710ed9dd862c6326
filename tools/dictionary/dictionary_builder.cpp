/*
 * Turns the parsed dictionary into the bytes of a data segment and writes beside it the assembler
 * symbols that say where things lie. The segment grows by appending: sections first, then the
 * reference table, then the reserved areas. An offset symbol takes the segment's size at that
 * moment, so it must be written before the bytes it names. The finished segment goes through
 * code_dictionary, with one size limit checked before and another after. Reference targets are
 * resolved here, once the whole source is known, and an unknown one throws SourceError.
 */
#include "dictionary_builder.h"

#include <cctype>

#include "dictionary_source.h"
#include "source_text.h"

namespace ruvo::tools {

namespace {

// A mark stands where a word would begin. No word can look like one: letters before the last have
// bit 7 clear, and a lone letter is at least 0x21 | 0x80 = 0xA1.
constexpr uint8_t kEndOfSection = 0x82;
constexpr uint8_t kEndOfDictionary = 0x81;
constexpr uint8_t kAttributeBias = 3;
// A reference has 16 bits, 5 for the section and 11 for the word: 31 + 32 * 2047 = 65535.
constexpr uint32_t kMaxTargetSection = 31;
constexpr uint32_t kMaxTargetWord = 2047;

bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

class Builder {
 public:
  Builder(const DictionarySource& source, std::string_view file) : source_(source), file_(file) {}

  BuiltDictionary build() {
    BuiltDictionary out;
    out.include = "| Dictionary symbols, written by ruvo-dict.\n";
    out.include += equ_line("DICT_BASE", source_.base);
    out.include += equ_line("DICT_START", 0);
    lay_out_sections(out);
    out.include += equ_line("DICT_REFERENCES", static_cast<long>(out.segment.size()));
    lay_out_references(out);
    for (const ReservedArea& area : source_.reserved) {
      out.include += equ_line("SEG_" + area.name, static_cast<long>(out.segment.size()));
      out.segment.resize(out.segment.size() + area.size, 0);
    }
    out.include += equ_line("DICT_SIZE", static_cast<long>(out.segment.size()));
    for (const auto& [name, code] : source_.attributes)
      out.include += equ_line("ATTR_" + name, code);
    write_attribute_macro(out);

    const int last_line = source_.sections.empty() ? 1 : source_.sections.back().line;
    if (out.segment.size() > kMaxSegmentBytes) {
      throw SourceError(file_, last_line,
                        "the dictionary data takes " + std::to_string(out.segment.size()) +
                            " bytes; at most 8768 fit");
    }
    out.coded = code_dictionary(out.segment);
    if (out.coded.size() > kMaxCodedBytes) {
      throw SourceError(file_, last_line,
                        "RUVO0 takes " + std::to_string(out.coded.size()) +
                            " bytes; the loader reads at most 8752");
    }
    return out;
  }

 private:
  void lay_out_sections(BuiltDictionary& out) {
    if (source_.sections.empty()) {
      out.segment.push_back(kEndOfDictionary);
      return;
    }
    uint32_t number = source_.base;
    for (const DictionarySection& section : source_.sections) {
      // A section number that the source skips gets an empty section, so the end marks keep step
      // with the numbers. With base 2 and sections 2 and 5, two marks stand in for 3 and 4.
      for (; number < section.number; ++number) out.segment.push_back(kEndOfSection);
      out.include += equ_line("SEC_" + section.name, section.number);
      out.include +=
          equ_line("SEC_" + section.name + "_START", static_cast<long>(out.segment.size()));
      out.include +=
          equ_line("SEC_" + section.name + "_WORDS", static_cast<long>(section.words.size()));
      std::vector<std::string> symbols;
      for (std::size_t index = 0; index < section.words.size(); ++index) {
        const std::string& text = section.words[index].text;
        const std::string symbol = section.name + "_" + symbol_part(text);
        bool taken = false;
        // Two texts can give the same symbol. The first keeps it, as a second .equ line would
        // define it again; the later word still takes its index and its bytes.
        for (const auto& s : symbols) taken = taken || s == symbol;
        if (!taken) {
          symbols.push_back(symbol);
          out.include += equ_line("W_" + symbol, static_cast<long>(index));
          out.include += equ_line("WA_" + symbol, static_cast<long>(out.segment.size()));
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
          const auto c = static_cast<uint8_t>(text[i]);
          // Bit 7 marks the last letter of a word: GO is stored as 0x47 0xCF.
          out.segment.push_back(i + 1 == text.size() ? static_cast<uint8_t>(c | 0x80) : c);
        }
      }
      // This compares addresses, so section must stay a reference into the vector; a copy would
      // never equal the last element.
      out.segment.push_back(&section == &source_.sections.back() ? kEndOfDictionary
                                                                 : kEndOfSection);
      ++number;
    }
  }

  const DictionarySection* section_of_kind(uint8_t kind) const {
    for (const auto& section : source_.sections) {
      if ((section.number & 0xFF) == kind) return &section;
    }
    return nullptr;
  }

  // Writes one 16-bit value, high byte first, per word of the reference section and in the same
  // order, so a word's index also finds its entry.
  void lay_out_references(BuiltDictionary& out) {
    const DictionarySection* references = section_of_kind(kReferenceSection);
    if (!references) return;
    for (const DictionaryWord& word : references->words) {
      const uint32_t value = reference_value(word);
      out.segment.push_back(static_cast<uint8_t>(value >> 8));
      out.segment.push_back(static_cast<uint8_t>(value));
    }
  }

  uint32_t reference_value(const DictionaryWord& word) const {
    const std::string target = word.target_section + "." + word.target_word;
    for (const DictionarySection& section : source_.sections) {
      if (section.name != word.target_section) continue;
      for (std::size_t index = 0; index < section.words.size(); ++index) {
        if (!same_word(section.words[index].text, word.target_word)) continue;
        if (section.number > kMaxTargetSection || index > kMaxTargetWord) {
          throw SourceError(
              file_, word.line,
              "reference to " + target + ": a reference reaches sections 0 to 31, words 0 to 2047");
        }
        // Section 3, word 5 gives 3 + 160 = 0x00A3.
        return section.number + 32 * static_cast<uint32_t>(index);
      }
    }
    throw SourceError(file_, word.line, "unknown word " + target);
  }

  void write_attribute_macro(BuiltDictionary& out) const {
    out.include += "\t.macro DICT_ATTRIBUTE_STRINGS\n";
    if (const DictionarySection* attributes = section_of_kind(kAttributeSection)) {
      for (const DictionaryWord& word : attributes->words) {
        out.include += "\t.byte ";
        // Codes 1 and 10 become .byte 4, 13, 0. The parser's limit of 252 keeps the sum within a
        // byte and away from 0, which ends the string.
        for (const uint8_t code : word.attributes) {
          out.include += std::to_string(static_cast<uint8_t>(code + kAttributeBias)) + ", ";
        }
        out.include += "0\n";
      }
    }
    out.include += "\t.endm\n";
  }

  const DictionarySource& source_;
  std::string_view file_;
};

}  // namespace

BuiltDictionary build_dictionary(std::string_view source, std::string_view file_name) {
  const DictionarySource parsed = parse_dictionary_source(source, file_name);
  return Builder(parsed, file_name).build();
}

}  // namespace ruvo::tools
