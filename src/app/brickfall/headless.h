#pragma once
#include "app/brickfall/game_setup.h"
#include "app/brickfall/options.h"
#include "app/brickfall/summary.h"

namespace bf::app {

// The run went to its end, but the save file did not take the progress.
inline constexpr int kExitSaveFailed = 3;

// Runs the frame loop without a window; prints the summary as the last line.
// Returns the process exit code.
int runHeadless(const Options& options);

// The game's scene for a run without a window, its camera the size of --width and --height.
// Null, with the reason on stderr, when the content cannot be used.
GameSession* buildHeadlessScene(Scene& scene, const Options& options);

// Says on stderr when saves failed, prints the summary as the last line and returns the exit
// code.
int endRun(const Summary& summary);

}  // namespace bf::app
