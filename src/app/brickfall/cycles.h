#pragma once
// A long headless session for soaking: the level bombarded with the scripted shots, then the
// main menu's showcase, again and again in one process, with a summary line after each cycle
// that says how much memory the process holds.
#include "app/brickfall/options.h"

namespace bf::app {

// Needs --level, --shots, --menu and --cycles. Prints one JSON line a cycle and the summary
// last; returns the process exit code as the headless runner does.
int runCycles(const Options& options);

}  // namespace bf::app
