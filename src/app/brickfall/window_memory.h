#pragma once
// The window's size, corner and fullscreen state, kept in settings.json in the
// data directory so the game opens the way the player left it.
#include <filesystem>

#include "engine/render/window_placement.h"

namespace bf::app {

// What the file holds; the defaults for anything missing or unusable.
render::WindowPlacement readWindowPlacement(const std::filesystem::path& settingsFile);
// False, with a log line, when the file cannot be written.
bool writeWindowPlacement(const std::filesystem::path& settingsFile, const render::WindowPlacement& p);

}  // namespace bf::app
