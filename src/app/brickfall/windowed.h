#pragma once
#include "app/brickfall/options.h"

namespace bf::app {

// Opens the game window and runs the game in it. Returns the exit code.
int runWindowed(const Options& options);

}  // namespace bf::app
