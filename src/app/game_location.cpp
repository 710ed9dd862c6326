// Mounting the game's folders as DOS drives and building the command tail.
#include "app/game_location.h"

#include <cctype>
#include <system_error>
#include <variant>
#include <vector>

#include "app/save_folder.h"
#include "machine/checked_read.h"
#include "machine/program_exit.h"
#include "services/services_state.h"

namespace ruvo {

namespace fs = std::filesystem;

namespace {

constexpr char kCurrentDrive = 'C';
constexpr char kFloppyDrive = 'A';
// "D:\" and the name must fit the picture-path field with its NUL.
constexpr std::size_t kLongestPictureName = kPicturePathSize - 1 - 3;

// For a game on disk images `folder` stays empty and only `name` is used, as a file on drive A.
struct PictureFile {
  fs::path folder;
  std::string name;
};

// Mounted folders are absolute, so a later change of the current folder does not matter.
fs::path host_folder(const fs::path& folder) {
  // Normalising works on the text alone and follows no links. For "." or a path with a trailing
  // slash the result ends in a slash, so its filename() is empty; the title in name_game_files
  // allows for that.
  std::error_code error;
  return fs::absolute(folder, error).lexically_normal();
}

bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Compares the folders on the disk, not their spelling, so a relative path or a link to the same
  // folder counts as the same. A folder that cannot be examined counts as different.
  const bool same = fs::equivalent(a, b, error);
  return !error && same;
}

// The name as the game's command line can carry it: no delimiters, short enough.
std::string check_dos_name(const std::string& name) {
  if (name.empty()) return "has no file name";
  if (name.find_first_of(" ,\r") != std::string::npos) {
    return "has a blank or comma in its name, which the game's command line cannot carry";
  }
  // The data files are looked for under the picture path up to its last ':' or '\\', so a
  // ':' in the name would send them to a name no host file can have.
  if (name.find(':') != std::string::npos) {
    return "has a ':' in its name, which a DOS file name cannot hold (the data files are "
           "looked for beside it)";
  }
  if (name.size() > kLongestPictureName) {
    return "has a name longer than " + std::to_string(kLongestPictureName) + " characters";
  }
  // Empty means the name is usable. Every other result is phrased to follow "PIC1 <word> " in the
  // caller's message.
  return {};
}

// The first line of the game folder's NAME file (any letter case), or empty.
std::string name_in_folder(const fs::path& folder) {
  constexpr std::size_t kLongestName = 80;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::string file = entry.path().filename().string();
    // The cast to unsigned char matters: toupper is undefined for the negative values that bytes
    // above 127 have where char is signed.
    for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (file != "NAME" || !entry.is_regular_file(error)) continue;
    constexpr std::size_t kLargestNameFile = 4096;
    const ReadResult read = read_checked(entry.path(), kLargestNameFile);
    const auto* bytes = std::get_if<std::vector<uint8_t>>(&read);
    // An unreadable NAME file is no error: the caller falls back on the title, as it does when
    // there is no such file.
    if (!bytes) return {};
    std::string line(bytes->begin(), bytes->end());
    line = line.substr(0, line.find('\n'));
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // Trims both ends, including the '\r' of a DOS line end. For "  Gull Point \r" the first kept
    // character is at 2 and the last at 11, so 11 + 1 - 2 = 10 characters remain.
    line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
    return line.substr(0, kLongestName);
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
  // For "/m" the second character is 0x6D, and 0x6D & ~0xA0 = 0x4D, which is 'M'. The first
  // character is not looked at, so "-M" counts as well; a word of one character never does.
  return word.size() >= 2 && (static_cast<unsigned char>(word[1]) & ~0xA0) == 'M';
}

namespace {

// What the command line names: the picture files in host folders, or floppy disk images.
struct GameFiles {
  PictureFile pictures[2];
  std::vector<fs::path> images;  // when given, both pictures are on drive A's stack
  std::string title;
};

// The first word decides the form. An image name means that the game is on floppy images; no word
// or a single other word means a game folder with the standard picture names; otherwise the first
// two words are the picture files. Nothing is mounted here, and a failure carries the exit status
// to end with.
std::variant<GameFiles, GameSetupResult> name_game_files(const Options& options,
                                                         const fs::path& bundled_game) {
  const std::vector<std::string>& words = options.positional;
  std::error_code error;
  GameFiles files;
  fs::path game_folder;
  if (!words.empty() && is_image_name(words[0])) {
    // Only the last word may be something other than an image. It is left for locate_game, which
    // reads it as the option word.
    for (size_t k = 0; k < words.size(); ++k) {
      if (is_image_name(words[k])) {
        files.images.emplace_back(words[k]);
      } else if (k + 1 < words.size() || k == 0) {
        return failure("give only disk images, then an option word: " + words[k], kExitUsage);
      }
    }
    files.pictures[0] = {{}, "DISK1.PIX"};
    files.pictures[1] = {{}, "DISK2.PIX"};
    files.title = files.images[0].stem().string();
    return files;
  }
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
    files.pictures[0] = {game_folder, "DISK1.PIX"};
    files.pictures[1] = {game_folder, "DISK2.PIX"};
  } else {
    for (int k = 0; k < 2; ++k) {
      const fs::path path(words[k]);
      // A bare file name has no parent path, so "." stands for the current folder; an empty path
      // would fail the folder check below.
      files.pictures[k] = {path.has_parent_path() ? path.parent_path() : fs::path("."),
                           path.filename().string()};
      if (std::string problem = check_dos_name(files.pictures[k].name); !problem.empty()) {
        return failure("PIC" + std::to_string(k + 1) + " " + words[k] + " " + problem, kExitUsage);
      }
      if (!fs::is_directory(files.pictures[k].folder, error)) {
        return failure(
            "PIC" + std::to_string(k + 1) + " is not in a folder that exists: " + words[k],
            kExitUsage);
      }
    }
    game_folder = files.pictures[0].folder;
  }
  const fs::path absolute_game = host_folder(game_folder);
  // A folder given as "games/gull/" normalises to a path without a file name, so the title comes
  // from its parent path: "gull". The same step gives "." the name of the current folder.
  files.title = (absolute_game.has_filename() ? absolute_game : absolute_game.parent_path())
                    .filename()
                    .string();
  return files;
}

// --save-dir; otherwise each game's own folder under the settings' save root or, for an
// installed ruvo, the user's data folder (created when missing); the build tree's ruvo saves
// in the current folder.
std::variant<fs::path, GameSetupResult> choose_save_dir(const Options& options,
                                                        const AppPaths& paths,
                                                        const std::string& title,
                                                        const std::vector<DiskImage>& images) {
  std::error_code error;
  if (options.save_dir) {
    // A folder named by the player must already exist; only the folders under a save root are
    // created.
    if (!fs::is_directory(*options.save_dir, error))
      return failure("--save-dir is not a folder: " + options.save_dir->string(), kExitUsage);
    return *options.save_dir;
  }
  const fs::path root = options.save_root ? *options.save_root : paths.user_saves;
  if (root.empty()) return fs::path(".");
  const fs::path folder = game_save_folder(root, title, images);
  // The error of the creation is not looked at: what counts is whether a folder is there
  // afterwards, whether it was just made or existed before.
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error))
    return failure("cannot make the save folder " + folder.string() + " (give --save-dir)",
                   kExitFatal);
  return folder;
}

// Loads the images in the order given and stops at the first that fails. `given_as` opens the
// error message with the option the image came from, such as "--drive B "; it is empty for the
// game's own images.
std::variant<std::vector<DiskImage>, GameSetupResult> load_images(
    const std::vector<fs::path>& files, const std::string& given_as) {
  std::vector<DiskImage> disks;
  for (const fs::path& file : files) {
    std::variant<Fat12Image, std::string> loaded = Fat12Image::load(file);
    if (const std::string* problem = std::get_if<std::string>(&loaded))
      return failure(given_as + file.string() + " is not a FAT12 floppy image: " + *problem,
                     kExitUsage);
    disks.push_back({host_folder(file), std::move(std::get<Fat12Image>(loaded))});
  }
  return disks;
}

}  // namespace

// Works in an order that later steps rely on: the game's files give the title, the title and disks
// give the save folder, and the save folder decides the picture drives' letters. The letters go
// into the command tail, and only then is `setup` complete enough for the moment check. Any
// failure returns at once, with its message and exit status.
GameSetupResult locate_game(const Options& options, bool mouse_default, const AppPaths& paths,
                            const MomentCheck& is_moment_of_game) {
  std::variant<GameFiles, GameSetupResult> named = name_game_files(options, paths.bundled_game);
  if (GameSetupResult* failed = std::get_if<GameSetupResult>(&named)) return std::move(*failed);
  const GameFiles& files = std::get<GameFiles>(named);
  std::vector<DiskImage> game_disks;
  if (!files.images.empty()) {
    auto disks = load_images(files.images, "");
    if (GameSetupResult* failed = std::get_if<GameSetupResult>(&disks)) return std::move(*failed);
    game_disks = std::move(std::get<std::vector<DiskImage>>(disks));
  }
  // Worked out now because the disks are moved into the drives further down, while this name may
  // be needed after that.
  const std::string own_folder = save_folder_name(files.title, game_disks);
  std::variant<fs::path, GameSetupResult> save_dir =
      choose_save_dir(options, paths, files.title, game_disks);
  if (GameSetupResult* failed = std::get_if<GameSetupResult>(&save_dir)) return std::move(*failed);

  GameSetupResult result;
  GameSetup& setup = result.setup;
  setup.save_dir = std::get<fs::path>(save_dir);
  setup.title = files.title;
  setup.name = files.images.empty() ? name_in_folder(host_folder(files.pictures[0].folder)) : "";
  if (setup.name.empty()) setup.name = files.title;
  setup.drives.mount(kCurrentDrive, host_folder(setup.save_dir));
  setup.drives.set_current(kCurrentDrive);
  // Each picture folder gets the save folder's letter when it is the same folder, else the
  // next letter from D on that no --drive option takes. Disk images are drive A's stack.
  auto given = [&options](char letter) {
    for (const DriveOption& drive : options.drives) {
      if (drive.letter == letter) return true;
    }
    return false;
  };
  // Both letters start as A, which is right for images; the folder branch below replaces them.
  char letters[2] = {kFloppyDrive, kFloppyDrive};
  if (!files.images.empty()) {
    setup.drives.mount_images(kFloppyDrive, std::move(game_disks));
  } else {
    char next_letter = 'D';
    for (int k = 0; k < 2; ++k) {
      if (same_folder(files.pictures[k].folder, setup.save_dir)) {
        // The folder is already mounted as C, so it needs no second drive.
        letters[k] = kCurrentDrive;
      } else if (k == 1 && same_folder(files.pictures[1].folder, files.pictures[0].folder)) {
        // Both pictures lie in one folder, so they share one letter, whichever the first was
        // given.
        letters[k] = letters[0];
      } else {
        while (given(next_letter)) ++next_letter;
        // With pictures in two folders, neither the save folder, and a --drive option for D, the
        // first gets E and the second F. The letter moves on after use, so the two never collide.
        letters[k] = next_letter++;
        setup.drives.mount(letters[k], host_folder(files.pictures[k].folder));
      }
    }
    // The first picture's folder is also reachable as drive A, besides the letter that the command
    // tail uses.
    setup.drives.mount(kFloppyDrive, host_folder(files.pictures[0].folder));
  }
  std::error_code error;
  // These come after the default mounts, so an option for A or C is applied over the drive set up
  // above.
  for (const DriveOption& drive : options.drives) {
    const std::string given_as = std::string("--drive ") + drive.letter + " ";
    if (!drive.images.empty()) {
      auto disks = load_images(drive.images, given_as);
      if (GameSetupResult* failed = std::get_if<GameSetupResult>(&disks)) return std::move(*failed);
      setup.drives.mount_images(drive.letter, std::move(std::get<std::vector<DiskImage>>(disks)));
    } else if (!drive.folder) {
      setup.drives.mount_empty(drive.letter);
    } else if (!fs::is_directory(*drive.folder, error)) {
      return failure(given_as + "is not a folder: " + drive.folder->string(), kExitUsage);
    } else {
      setup.drives.mount(drive.letter, host_folder(*drive.folder));
    }
  }

  const std::vector<std::string>& words = options.positional;
  bool mouse = mouse_default;
  // An explicit option outweighs the option word, and the word outweighs the front end's default.
  // After two picture files the word is the third; after three images it is the fourth. A word
  // that is not the mouse option turns the mouse off, even where the default is on.
  if (options.mouse) {
    mouse = *options.mouse;
  } else if (const size_t option_word = files.images.empty() ? 2 : files.images.size();
             words.size() == option_word + 1) {
    mouse = is_mouse_option(words[option_word]);
  }
  for (int k = 0; k < 2; ++k) {
    // Two pictures in one folder on D give " D:\DISK1.PIX D:\DISK2.PIX", each name with a blank
    // before it.
    setup.command_tail += std::string(" ") + letters[k] + ":\\" + files.pictures[k].name;
  }
  if (mouse) setup.command_tail += " /M";
  setup.mouse = mouse;
  // The folder of the old name holds another game's moment: this game gets its own folder.
  if (is_moment_of_game && !options.save_dir && !files.images.empty() &&
      setup.save_dir.filename() == save_folder_name(files.title, {}) &&
      !is_moment_of_game(setup.save_dir / kResumeMomentName, setup)) {
    // The new folder is a sibling of the old one, whose files are left as they are. The check
    // above starts the game from `setup`, so it has to come after the drives and the command tail
    // are filled in.
    setup.save_dir = setup.save_dir.parent_path() / own_folder;
    fs::create_directories(setup.save_dir, error);
    if (!fs::is_directory(setup.save_dir, error))
      return failure(
          "cannot make the save folder " + setup.save_dir.string() + " (give --save-dir)",
          kExitFatal);
    // C still shows the old folder and must follow the move, unless a --drive option has claimed
    // the letter.
    if (!given(kCurrentDrive)) setup.drives.mount(kCurrentDrive, host_folder(setup.save_dir));
  }
  // Left until the save folder is final, since the default printer file lies in it. With no
  // printer the path stays empty.
  if (!options.no_printer) {
    setup.printer_file = options.printer ? *options.printer : setup.save_dir / "printer.txt";
  }
  return result;
}

}  // namespace ruvo
