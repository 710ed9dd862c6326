// RUVO0: each group of three bytes becomes four 6-bit symbols (the low six bits of each byte,
// then their high bits two by two), coded with a prefix code written as a tree of byte pairs.
#include <array>

#include "dictionary_builder.h"
#include "prefix_code.h"

namespace ruvo::tools {

namespace {

std::array<uint8_t, 4> group_symbols(const uint8_t* b) {
  return {static_cast<uint8_t>(b[0] & 0x3F), static_cast<uint8_t>(b[1] & 0x3F),
          static_cast<uint8_t>(b[2] & 0x3F),
          static_cast<uint8_t>((b[0] >> 6) << 4 | (b[1] >> 6) << 2 | b[2] >> 6)};
}

}  // namespace

std::vector<uint8_t> code_dictionary(std::span<const uint8_t> segment) {
  std::vector<uint8_t> padded(segment.begin(), segment.end());
  padded.resize((padded.size() + 2) / 3 * 3, 0);
  const std::size_t groups = padded.size() / 3;

  std::array<uint32_t, 64> counts{};
  for (std::size_t g = 0; g < groups; ++g) {
    for (const uint8_t s : group_symbols(&padded[3 * g])) ++counts[s];
  }
  if (groups == 0) counts[0] = 1;  // a tree is still written
  const PrefixCode code = build_prefix_code(counts);

  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(2 * code.nodes.size()));
  for (const PrefixNode& node : code.nodes) {  // the 1-bit entry comes first
    out.push_back(node.one);
    out.push_back(node.zero);
  }
  out.push_back(static_cast<uint8_t>(groups >> 8));
  out.push_back(static_cast<uint8_t>(groups));
  int bit = 7;
  for (std::size_t g = 0; g < groups; ++g) {
    for (const uint8_t s : group_symbols(&padded[3 * g])) {
      for (const bool one : code.codes[s]) {
        if (bit == 7) out.push_back(0);
        if (one) out.back() |= static_cast<uint8_t>(1 << bit);
        bit = bit == 0 ? 7 : bit - 1;
      }
    }
  }
  return out;
}

}  // namespace ruvo::tools
