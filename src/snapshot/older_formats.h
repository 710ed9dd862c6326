#pragma once
// Snapshot files of formats 1 and 2 kept the state block as it lay in memory in the builds
// that wrote them; the layout of that block is recorded here, so that their files are read
// field by field as a file of the current format is.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "snapshot/state_records.h"

namespace ruvo {

inline constexpr std::size_t kFormat1StateSize = 624814;

// The records of a block of kFormat1StateSize bytes; the values that had to be rearranged
// are kept in `converted`.
std::vector<FieldRecord> format1_records(std::span<const uint8_t> block,
                                         std::deque<std::vector<uint8_t>>& converted);

}  // namespace ruvo
