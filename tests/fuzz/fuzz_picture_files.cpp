// Whole picture files as the game finds them: the picture index (RUVO4), DISK1.PIX and
// DISK2.PIX from the input (a bundle of three files), and a game program that shows the title
// and then every picture number in turn before it quits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"

namespace {

// moveq #n,d0; moveq #1,d1; moveq #0,d2; picture_service (replace) for n = 0..31, then quit.
std::vector<uint8_t> show_every_picture() {
  std::vector<uint8_t> program;
  for (uint8_t n = 0; n < 32; ++n) {
    for (const uint8_t byte : {uint8_t{0x70}, n, uint8_t{0x72}, uint8_t{0x01}, uint8_t{0x74},
                               uint8_t{0x00}, uint8_t{0xA0}, uint8_t{0xF0}})
      program.push_back(byte);
  }
  program.insert(program.end(), {0xA0, 0xED});
  return program;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const ruvo::fuzz::Bundle bundle = ruvo::fuzz::split_bundle({data, size}, 3);
  const auto& folder = ruvo::fuzz::scratch_folder();
  static const std::vector<uint8_t> program = show_every_picture();
  ruvo::fuzz::write_file(folder / "RUVO1", program);
  for (const char* name : {"RUVO0", "RUVO2", "RUVO3"}) ruvo::fuzz::write_file(folder / name, {});
  ruvo::fuzz::write_file(folder / "RUVO4", bundle.files[0]);
  ruvo::fuzz::write_file(folder / "DISK1.PIX", bundle.files[1]);
  ruvo::fuzz::write_file(folder / "DISK2.PIX", bundle.files[2]);
  ruvo::fuzz::run_game(folder, bundle.rest);
  return 0;
}
