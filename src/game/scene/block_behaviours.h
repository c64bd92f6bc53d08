#pragma once
// What every block template carries besides its shape: weld points that join
// it to its neighbours and release it, the damage check with its pool prefix
// and threshold, and the audio source its hit sound plays on.
#include <vector>

#include "engine/core/game_object.h"
#include "game/scene/block_table.h"

namespace bf {

// A weld point's size along X sets its reach: 0.3 reaches 0.2 m.
inline constexpr float kWeldPointScale = 0.3f;
// Local positions of a block's weld points: the middle of each of its six
// faces. A joint from either side holds a pair, so a point on one of two
// touching faces is enough; and the layout is symmetric, so every turn of a
// block in a building welds alike.
std::vector<Vec3> weldPointPositions(Vec3 size);

// Adds the weld points, BrickCheck and the audio source to a block template.
void equipBlock(GameObject& block, const BlockDef& def);

}  // namespace bf
