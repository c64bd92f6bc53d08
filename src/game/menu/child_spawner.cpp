/*
 * Each frame makes at most one copy and parents it here, until spawnedCount reaches kCopies;
 * without a template nothing is counted.
 */
#include "game/menu/child_spawner.h"

#include "engine/core/scene.h"

namespace bf {

void ChildSpawner::onStart() { spawnedCount = 0; }

void ChildSpawner::onUpdate() {
    if (spawnedCount >= kCopies || !go) return;
    GameObject& self = gameObject();
    GameObject& copy = scene()->instantiate(*go, self.position(), Quat::identity());
    copy.setParent(&self);
    ++spawnedCount;
}

}  // namespace bf
