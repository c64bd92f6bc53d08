#pragma once
// Where the game's shipped content lives (buildings, sounds, phrase tables).
#include <filesystem>

namespace bf::platform {

// $BRICKFALL_ASSETS_DIR; else share/brickfall beside the executable's bin/
// folder when that holds the catalogue (an installed game); else the assets/
// folder of the source tree the game was built from.
std::filesystem::path assetsDirectory();

// The installed folder for an executable at `exe`, or empty when there is none.
std::filesystem::path installedAssetsFor(const std::filesystem::path& exe);

}  // namespace bf::platform
