#pragma once
// Whether the player's progress reaches the disk. When a save fails the game plays on with
// the record in memory; the interface shows `problem` and the headless runner's exit code
// counts `failures`.
#include <string>

namespace bf {

struct SaveStatus {
    std::string file;        // the save file
    std::string problem;     // empty while saves reach the disk; else why the latest one did not
    long long failures = 0;  // saves (and start-up loads) whose record stayed in memory only
};

// For the current save file; a different data directory starts afresh.
const SaveStatus& saveStatus();

}  // namespace bf
