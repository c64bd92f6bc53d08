#pragma once
// Where the game's shipped content lives (buildings, sounds, phrase tables).
#include <filesystem>

namespace bf::platform {

// $BRICKFALL_ASSETS_DIR, else the assets/ folder of the source tree the game
// was built from.
std::filesystem::path assetsDirectory();

}  // namespace bf::platform
