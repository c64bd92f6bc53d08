#pragma once
// The sphere, the rocket and the slow-motion zone, built from code, and the
// pool entries for the two projectiles.
#include <memory>

#include "engine/core/game_object.h"

namespace bf {

class PoolGO;

struct WeaponTemplates {
    std::unique_ptr<GameObject> sphere;
    std::unique_ptr<GameObject> rocket;
};

WeaponTemplates makeWeaponTemplates();

// Appends the "sphere" and "rocket" pools.
void addWeaponPools(PoolGO& pool, const WeaponTemplates& weapons);

// A trigger box under `parent` that slows the game when a projectile enters it.
GameObject& addSlowMotionZone(GameObject& parent, Vec3 size);

}  // namespace bf
