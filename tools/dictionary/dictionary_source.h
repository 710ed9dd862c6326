#pragma once
// The dictionary source read into sections, words, attributes, references and reserved areas.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo::tools {

struct DictionaryWord {
  std::string text;
  int line = 0;
  std::vector<uint8_t> attributes;  // codes, for a word of the attribute section
  std::string target_section;       // for a word of the reference section
  std::string target_word;
};

struct DictionarySection {
  uint16_t number = 0;
  std::string name;
  int line = 0;
  std::vector<DictionaryWord> words;
};

struct ReservedArea {
  std::string name;
  uint16_t size = 0;
};

struct DictionarySource {
  uint16_t base = 0;
  std::vector<DictionarySection> sections;  // as declared, numbers rising
  std::map<std::string, uint8_t> attributes;
  std::vector<ReservedArea> reserved;
};

inline constexpr uint8_t kAttributeSection = 6;
inline constexpr uint8_t kReferenceSection = 11;

// Throws SourceError for the first fault.
DictionarySource parse_dictionary_source(std::string_view source, std::string_view file_name);

}  // namespace ruvo::tools
