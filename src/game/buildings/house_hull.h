#pragma once
// The hull children of a building: the house collider (an invisible, static
// mesh collider of the hull's shape) and the house trigger around it.
#include "engine/core/game_object.h"

namespace bf {

// On the layer "bricksCollider", a mesh collider from its own mesh (not
// convex, not a trigger, no body), its renderer off.
void makeHouseCollider(GameObject& child);

// A convex trigger mesh collider from its own mesh, a HideCollider aimed at
// `houseCollider`, its renderer off.
void makeHouseTrigger(GameObject& child, GameObject& houseCollider);

}  // namespace bf
