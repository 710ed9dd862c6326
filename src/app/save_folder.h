#pragma once
// Each game's own folder under the save root, so that two games never share saved games or a
// resume moment: the game folder's name (gull-point for the bundled game); for a game given
// as floppy images, the first image's base name and a short hash of the game's data files on
// them ("disk1-3fa2c1"), since every such game may come as disk1.img.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "machine/drives.h"

namespace ruvo {

// The resume file's name, as the snapshot keeper names it (a build without snapshots, the
// page, still finds the folders that hold one).
inline constexpr std::string_view kResumeMomentName = "ruvo-resume.snapshot";

// The folder's name: `title` (the game folder's or first image's name), with the hash of the
// data files when the game is on `images`; "game" for a title that names no folder.
std::string save_folder_name(const std::string& title, const std::vector<DiskImage>& images);

// The game's folder under `root`. A game on images keeps using the folder of its title alone,
// as ruvo named it before, while that holds a resume moment and no folder of the new name was
// made: nobody's saves move. Whether that moment is this game's is known only after start-up
// (locate_game asks).
std::filesystem::path game_save_folder(const std::filesystem::path& root, const std::string& title,
                                       const std::vector<DiskImage>& images);

}  // namespace ruvo
