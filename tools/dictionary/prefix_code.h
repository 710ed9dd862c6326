#pragma once
// An optimal prefix code over small symbols, in the node form both coded data files use:
// node 0 is the root, and each of a node's two entries is either 0x80 | symbol (a leaf) or the
// number of the next node.

#include <cstdint>
#include <span>
#include <vector>

namespace ruvo::tools {

struct PrefixNode {
  uint8_t zero = 0;  // entry followed on a 0 bit
  uint8_t one = 0;   // entry followed on a 1 bit
};

struct PrefixCode {
  std::vector<PrefixNode> nodes;
  // For each symbol, its bits from the root (empty for a symbol that does not occur).
  std::vector<std::vector<bool>> codes;
};

// Builds the code for symbols 0 .. counts.size() - 1 (at most 128) from how often each occurs.
// At least one count must be non-zero. A lone symbol gets the one-bit code 0 (both entries of
// the root are its leaf), so that every symbol costs at least one bit.
PrefixCode build_prefix_code(std::span<const uint32_t> counts);

}  // namespace ruvo::tools
