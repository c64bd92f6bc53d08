#pragma once
#include <cstdint>
#include <vector>

#include "app/brickfall/options.h"

namespace bf::app {

// Opens the window on the level panel and photographs every level as the
// panel shows it, into one PNG of tiles at half the window's size, three to
// a row. Runs in a data directory of its own (questions answered, every
// level open), so the player's save is not touched. Returns the exit code.
int runContactSheet(const Options& options);

// One RGBA picture, bottom row first, as the renderer reads them.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
// Averages each 2 x 2 square of `from` into `sheet` with its bottom-left
// corner at (x, y) of the sheet.
void pasteHalved(const Picture& from, Picture& sheet, int x, int y);

}  // namespace bf::app
