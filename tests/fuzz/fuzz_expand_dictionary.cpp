// Any RUVO0 contents: the expansion stays inside its input and the second segment.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "startup/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static std::array<uint8_t, 65536> segment;
  const std::size_t written = ruvo::expand_dictionary(std::span(data, size), segment);
  if (written % 3 != 0 || written > ruvo::kDictionaryOutputLimit + 3) __builtin_trap();
  return 0;
}
