// Any command tail, then the data-file names prefixed with the first word.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "startup/command_tail.h"
#include "startup/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const ruvo::CommandTail tail =
      ruvo::parse_command_tail(std::string_view(reinterpret_cast<const char*>(data), size));
  // However long the tail, the last byte of both path fields has to stay zero, or a path could
  // fill its field and have no end.
  if (tail.PicturePath1.back() != 0 || tail.PicturePath2.back() != 0) __builtin_trap();
  ruvo::StartupState s;
  ruvo::prefix_data_file_names(s.DataFileNames, ruvo::field_text(tail.PicturePath1));
  // A long first word must still leave every prefixed name at least one byte shorter than its
  // field.
  for (const ruvo::DataFileName& name : s.DataFileNames) {
    if (ruvo::field_text(name).size() >= name.size()) __builtin_trap();
  }
  return 0;
}
