/*
 * Reacts to the first entering object not tagged "brick" by deactivating the house collider, if
 * set, and then its own object.
 */
#include "game/buildings/hide_collider.h"

#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"

namespace bf {

void HideCollider::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == vocab::kTagBrick) return;
    if (houseCollider) houseCollider->setActive(false);
    gameObject().setActive(false);
}

}  // namespace bf
