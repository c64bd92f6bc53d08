/*
 * Turns hull children into invisible collision shapes. Only the renderer is switched off, not the
 * object, so the colliders can still work; a child without a renderer is accepted. The trigger
 * needs an existing house collider to aim at.
 */
#include "game/buildings/house_hull.h"

#include "engine/core/mesh.h"
#include "engine/physics/physics.h"
#include "game/buildings/hide_collider.h"
#include "game/buildings/vocabulary.h"

namespace bf {

namespace {
void hide(GameObject& object) {
    if (auto* r = object.get<MeshRenderer>()) r->setEnabled(false);
}
}  // namespace

void makeHouseCollider(GameObject& child) {
    child.layer = vocab::kBricksColliderLayer;
    child.add<MeshCollider>(false);
    hide(child);
}

void makeHouseTrigger(GameObject& child, GameObject& houseCollider) {
    child.add<MeshCollider>(true).setTrigger(true);
    child.add<HideCollider>().houseCollider = houseCollider;
    hide(child);
}

}  // namespace bf
