// Restoring any saved game into the bundled game, which then plays on: the input is MID.GAM,
// restored at the game's first prompt, then a few commands.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto& folder = ruvo::fuzz::scratch_folder();
  static const bool copied = [&folder] {
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_GAME_DIR))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)copied;
  ruvo::fuzz::write_file(folder / "MID.GAM", {data, size});
  constexpr std::string_view kKeys = "\nrestore\nmid\nlook\ninventory\nnorth\nsave\nend\n";
  ruvo::fuzz::run_game(folder, {reinterpret_cast<const uint8_t*>(kKeys.data()), kKeys.size()});
  return 0;
}
