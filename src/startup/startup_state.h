#pragma once
// State of start-up: the data-file names, prefixed with the first picture file's directory.

#include <array>
#include <cstddef>

#include "services/fixed_text.h"

namespace ruvo {

inline constexpr std::size_t kDataFileNameSize = 54;
inline constexpr int kDataFileCount = 5;

using DataFileName = std::array<char, kDataFileNameSize>;

struct StartupState {
  // RUVO0 to RUVO4, prefixed with the first picture file's directory during start-up.
  std::array<DataFileName, kDataFileCount> DataFileNames = {
      fixed_text<kDataFileNameSize>("RUVO0"), fixed_text<kDataFileNameSize>("RUVO1"),
      fixed_text<kDataFileNameSize>("RUVO2"), fixed_text<kDataFileNameSize>("RUVO3"),
      fixed_text<kDataFileNameSize>("RUVO4")};

  template <class Fields>
  void describe(Fields& f) {
    f.saved("DataFileNames", DataFileNames);
  }
};

}  // namespace ruvo
