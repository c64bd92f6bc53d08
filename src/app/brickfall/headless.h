#pragma once
#include "app/brickfall/options.h"

namespace bf::app {

// Runs the frame loop without a window; prints the summary as the last line.
// Returns the process exit code.
int runHeadless(const Options& options);

}  // namespace bf::app
