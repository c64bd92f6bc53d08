#pragma once
// Where a camera stands to show a whole building: the middle of its blocks
// (or of the placeholders of a template) and a distance that fits them all.
#include "engine/core/game_object.h"

namespace bf {

struct BuildingFraming {
    Vec3 centre;
    Vec3 size;           // between the outermost block centres
    float distance = 0;  // from the centre, to see it all in play
};

BuildingFraming frameOf(const GameObject& building);

}  // namespace bf
