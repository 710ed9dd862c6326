// The whole run-time on a game's data files from the input (a bundle of RUVO0-RUVO4,
// DISK1.PIX and DISK2.PIX) with the rest of the input typed as keys, for a bounded number of
// instructions.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static constexpr const char* kNames[] = {"RUVO0", "RUVO1",     "RUVO2",    "RUVO3",
                                           "RUVO4", "DISK1.PIX", "DISK2.PIX"};
  const ruvo::fuzz::Bundle bundle = ruvo::fuzz::split_bundle({data, size}, 7);
  const auto& folder = ruvo::fuzz::scratch_folder();
  for (std::size_t i = 0; i < 7; ++i) ruvo::fuzz::write_file(folder / kNames[i], bundle.files[i]);
  ruvo::fuzz::run_game(folder, bundle.rest);
  return 0;
}
