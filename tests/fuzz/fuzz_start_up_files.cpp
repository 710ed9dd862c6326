// Start-up on data files cut from the input: every load and the expansion stay inside their
// areas, whatever the files hold. The program ends at its first instruction (a quit trap).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "machine/front_end.h"
#include "startup/program.h"
#include "startup/start.h"

namespace {

class NoInput : public ruvo::FrontEnd {
 public:
  void next_frame(ruvo::Machine&) override {}
  void player_awaited(ruvo::Machine&, const ruvo::PlayerWait&) override {
    throw ruvo::ProgramExit{ruvo::kExitInputEnded, "input ended", false};
  }
};

const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ruvo-fuzz-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return path;
}

void write(const std::string& name, const uint8_t* data, std::size_t size) {
  std::ofstream(folder() / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // RUVO0, RUVO2 and RUVO3 share the input; RUVO4 lists no picture, RUVO1 quits at once.
  const std::size_t third = size / 3;
  write("RUVO0", data, third);
  write("RUVO2", data + third, third);
  write("RUVO3", data + 2 * third, size - 2 * third);
  const std::string no_pictures(256, '\xFF');
  write("RUVO4", reinterpret_cast<const uint8_t*>(no_pictures.data()), no_pictures.size());
  const uint8_t quit[] = {0xA0, 0xED};
  write("RUVO1", quit, sizeof quit);

  NoInput front_end;
  ruvo::Drives drives;
  drives.mount('C', folder());
  auto machine = std::make_unique<ruvo::Machine>(front_end, drives, ruvo::PrinterDevice());
  auto rt = std::make_unique<ruvo::Program>(*machine);
  const ruvo::ProgramExit exit = ruvo::start(*rt, " C:\\DISK1.PIX C:\\DISK2.PIX");
  if (exit.status != ruvo::kExitQuit) __builtin_trap();
  return 0;
}
