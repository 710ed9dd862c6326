// Mounting the game's folders as DOS drives and building the command tail.
#include "app/game_location.h"

#include <system_error>

#include "machine/program_exit.h"
#include "services/services_state.h"

namespace ruvo {

namespace fs = std::filesystem;

namespace {

constexpr char kCurrentDrive = 'C';
constexpr char kFloppyDrive = 'A';
// "D:\" and the name must fit the picture-path field with its NUL.
constexpr std::size_t kLongestPictureName = kPicturePathSize - 1 - 3;

struct PictureFile {
  fs::path folder;
  std::string name;
};

// Mounted folders are absolute, so a later change of the current folder does not matter.
fs::path host_folder(const fs::path& folder) {
  std::error_code error;
  return fs::absolute(folder, error).lexically_normal();
}

bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const bool same = fs::equivalent(a, b, error);
  return !error && same;
}

// The name as the game's command line can carry it: no delimiters, short enough.
std::string check_dos_name(const std::string& name) {
  if (name.empty()) return "has no file name";
  if (name.find_first_of(" ,\r") != std::string::npos) {
    return "has a blank or comma in its name, which the game's command line cannot carry";
  }
  if (name.size() > kLongestPictureName) {
    return "has a name longer than " + std::to_string(kLongestPictureName) + " characters";
  }
  return {};
}

GameSetupResult failure(std::string error, int status) {
  GameSetupResult result;
  result.error = std::move(error);
  result.status = status;
  return result;
}

}  // namespace

bool is_mouse_option(std::string_view word) {
  return word.size() >= 2 && (static_cast<unsigned char>(word[1]) & ~0xA0) == 'M';
}

GameSetupResult locate_game(const Options& options, bool mouse_default,
                            const fs::path& bundled_game) {
  const std::vector<std::string>& words = options.positional;
  std::error_code error;
  PictureFile pictures[2];
  fs::path game_folder;
  if (words.size() <= 1) {
    game_folder = words.empty() ? bundled_game : fs::path(words[0]);
    if (!fs::is_directory(game_folder, error)) {
      if (words.empty()) {
        return failure("the bundled game has not been built (looked in " + bundled_game.string() +
                           "): build the target demo_game (scripts/play does), or pass "
                           "GAMEDIR or PIC1 PIC2",
                       kExitFatal);
      }
      return failure("GAMEDIR is not a folder: " + game_folder.string() +
                         " (for picture files give both PIC1 and PIC2)",
                     kExitUsage);
    }
    pictures[0] = {game_folder, "DISK1.PIX"};
    pictures[1] = {game_folder, "DISK2.PIX"};
  } else {
    for (int k = 0; k < 2; ++k) {
      const fs::path path(words[k]);
      pictures[k] = {path.has_parent_path() ? path.parent_path() : fs::path("."),
                     path.filename().string()};
      if (std::string problem = check_dos_name(pictures[k].name); !problem.empty()) {
        return failure("PIC" + std::to_string(k + 1) + " " + words[k] + " " + problem, kExitUsage);
      }
      if (!fs::is_directory(pictures[k].folder, error)) {
        return failure(
            "PIC" + std::to_string(k + 1) + " is not in a folder that exists: " + words[k],
            kExitUsage);
      }
    }
    game_folder = pictures[0].folder;
  }
  if (!fs::is_directory(options.save_dir, error)) {
    return failure("--save-dir is not a folder: " + options.save_dir.string(), kExitUsage);
  }

  GameSetupResult result;
  GameSetup& setup = result.setup;
  setup.drives.mount(kCurrentDrive, host_folder(options.save_dir));
  setup.drives.set_current(kCurrentDrive);
  // Each picture folder gets the save folder's letter when it is the same folder, else the
  // next letter from D on that no --drive option takes.
  auto given = [&options](char letter) {
    for (const DriveOption& drive : options.drives) {
      if (drive.letter == letter) return true;
    }
    return false;
  };
  char letters[2] = {0, 0};
  char next_letter = 'D';
  for (int k = 0; k < 2; ++k) {
    if (same_folder(pictures[k].folder, options.save_dir)) {
      letters[k] = kCurrentDrive;
    } else if (k == 1 && same_folder(pictures[1].folder, pictures[0].folder)) {
      letters[k] = letters[0];
    } else {
      while (given(next_letter)) ++next_letter;
      letters[k] = next_letter++;
      setup.drives.mount(letters[k], host_folder(pictures[k].folder));
    }
  }
  setup.drives.mount(kFloppyDrive, host_folder(pictures[0].folder));
  for (const DriveOption& drive : options.drives) {
    if (drive.folder && !fs::is_directory(*drive.folder, error)) {
      return failure(
          std::string("--drive ") + drive.letter + " is not a folder: " + drive.folder->string(),
          kExitUsage);
    }
    if (drive.folder) {
      setup.drives.mount(drive.letter, host_folder(*drive.folder));
    } else {
      setup.drives.mount_empty(drive.letter);
    }
  }

  bool mouse = mouse_default;
  if (options.mouse) {
    mouse = *options.mouse;
  } else if (words.size() == 3) {
    mouse = is_mouse_option(words[2]);
  }
  for (int k = 0; k < 2; ++k) {
    setup.command_tail += std::string(" ") + letters[k] + ":\\" + pictures[k].name;
  }
  if (mouse) setup.command_tail += " /M";
  setup.mouse = mouse;

  const fs::path absolute_game = host_folder(game_folder);
  setup.title = (absolute_game.has_filename() ? absolute_game : absolute_game.parent_path())
                    .filename()
                    .string();
  if (!options.no_printer) {
    setup.printer_file = options.printer ? *options.printer : options.save_dir / "printer.txt";
  }
  return result;
}

}  // namespace ruvo
