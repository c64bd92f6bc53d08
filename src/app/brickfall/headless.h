#pragma once
#include "app/brickfall/options.h"

namespace bf::app {

// The run went to its end, but the save file did not take the progress.
inline constexpr int kExitSaveFailed = 3;

// Runs the frame loop without a window; prints the summary as the last line.
// Returns the process exit code.
int runHeadless(const Options& options);

}  // namespace bf::app
