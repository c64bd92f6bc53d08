#pragma once
// brickfall-save: reads and writes save files outside the game.
#include <ostream>
#include <string>
#include <vector>

namespace bf::app {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,  // the output file cannot be written
    kExitUsage = 2,
    kExitUndecodable = 3,
    kExitNoSuchFile = 4,
    kExitUnreadableJson = 5,
    kExitCannotRead = 6,  // FILE exists but cannot be read
};

// `args` without the program name. Output goes to `out`, messages to `err`.
int runSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bf::app
