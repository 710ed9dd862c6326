#pragma once
// The dictionary builder: source -> the segment's bytes, RUVO0 and the assembler include file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo::tools {

inline constexpr std::size_t kMaxSegmentBytes = 8768;  // what the run-time's memory plan holds
inline constexpr std::size_t kMaxCodedBytes = 8752;    // what the loader reads of RUVO0

struct BuiltDictionary {
  std::vector<uint8_t> segment;  // the data as the run-time sees it after expansion
  std::vector<uint8_t> coded;    // RUVO0
  std::string include;           // .equ symbols and the attribute-string macro
};

// Throws SourceError for the first fault of the source.
BuiltDictionary build_dictionary(std::string_view source, std::string_view file_name);

// RUVO0 for the given segment bytes: the code tree over the 6-bit symbols, G, the bit stream.
std::vector<uint8_t> code_dictionary(std::span<const uint8_t> segment);

}  // namespace ruvo::tools
