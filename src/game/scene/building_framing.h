#pragma once
// Where a camera stands to show a whole building: the middle of its blocks
// (or of the placeholders of a template) and a distance that fits them all.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace bf {

struct BuildingFraming {
    Vec3 centre;
    Vec3 size;           // between the outermost block centres
    float distance = 0;  // from the centre, to see it all in play
};

BuildingFraming frameOf(const GameObject& building);
// The same for the whole blocks standing in a scene: a placed building has
// turned its placeholders into them.
BuildingFraming frameOfStandingBlocks(const Scene& scene);

}  // namespace bf
