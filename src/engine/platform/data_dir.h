#pragma once
// Where the game keeps its files (save file, settings, analytics).
#include <filesystem>

namespace bf::platform {

// In order: the override (the app's --data-dir), $BRICKFALL_DATA_DIR,
// $XDG_DATA_HOME/brickfall, ~/.local/share/brickfall. The directory may not exist yet.
std::filesystem::path dataDirectory();

// An empty path removes the override.
void setDataDirectoryOverride(std::filesystem::path directory);

}  // namespace bf::platform
