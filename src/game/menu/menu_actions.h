#pragma once
// The bombardment behind the main menu: a copy of the menu building stands in
// front of the menu camera, and every few seconds a pooled sphere of random
// size, mass and force flies from a launch point at a target point. After
// maxShotCount shots the scene is cleared and a fresh building put up.
#include <cstdint>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace bf {

class PoolGO;

class MenuActions : public Behaviour<MenuActions> {
public:
    // Set with the scene.
    std::vector<Ref<GameObject>> shotCoordList;  // launch points; not empty
    std::vector<Ref<GameObject>> hitCoordList;   // target points; not empty
    Ref<GameObject> MenuBuilding;                // template copied for each cycle
    Ref<Camera> MenuCamera;
    Ref<Camera> MainCamera;
    Ref<PoolGO> poolGOScript;
    int32_t shotIntervalMin = 2;  // seconds, inclusive
    int32_t shotIntervalMax = 5;  // seconds, exclusive
    int32_t maxShotCount = 3;

    // Run-time state.
    Ref<GameObject> menuBuildingCopy;
    bool readyForShot = true;
    int32_t shotCount = 0;
    int32_t shotWait = 0;
    Vec3 launchPoint;
    Vec3 targetPoint;
    Vec3 shotDirection;  // not normalised: farther targets get a stronger push
    float sphereScale = 0;
    float sphereMass = 0;
    int32_t forceFactor = 0;
    float shotForce = 0;
    Ref<GameObject> projectile;
    Ref<RigidBody> projectileBody;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void StartShowcase(bool createBuilding);
    // Deactivating the showcase's object also ends a pending ShotTimer.
    void StopShowcase();
    Sequence ShotTimer();
    void FireShot();

private:
    // A ShotTimer is waiting. Closing the options starts the showcase while it
    // runs; a second timer beside the waiting one would fire two shots at once.
    bool shotPending_ = false;
};

}  // namespace bf
