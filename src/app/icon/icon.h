#pragma once
// The game's icon, painted in code at any size: a brick wall struck by a
// heavy sphere, on a dusk-sky tile. The window and the installed icons use it.
#include <cstdint>
#include <vector>

namespace bf::app {

// Straight (not premultiplied) RGBA, rows from the top, size x size pixels.
std::vector<uint8_t> paintIcon(int size);

}  // namespace bf::app
