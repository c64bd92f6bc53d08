#pragma once
// Turns a single motionless tap on the game view into a shot: a ray from the
// camera into the building, then the sphere or a rocket from the pool, sized
// and weighted from the game record and launched at the hit point.
#include <cstdint>
#include <memory>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/state/game_data.h"

namespace bf {

class PoolGO;
class UiController;

class ShotController : public Behaviour<ShotController> {
public:
    static constexpr float kRayLength = 100000;

    Vec3 direction;             // hit point minus launch point, not normalised
    int32_t launchPosDown = 0;  // added to the camera's height for the launch point
    Ref<GameObject> pool;
    LayerMask brickLayer = 0;
    float shotInterval = 1;
    float rocketSize = 0;       // blast size factor of the last rocket
    float rocketSizeGO = 0;     // uniform scale of the last rocket
    float rocketSpeed = 0;
    float acceleration = 0;
    bool changeData = true;
    bool shotRight = false;
    std::shared_ptr<GameData> data;
    Ref<UiController> uiControllerScript;

    void onStart() override;
    void onDisable() override;
    void onUpdate() override;
    void AimAndShoot();
    void Launch(Vec3 launchPoint);
    Sequence ShotCooldown(float seconds);

    bool readyToShoot() const { return readyToShoot_; }
    GameObject* projectile() const { return projectile_.get(); }

private:
    bool readyToShoot_ = true;
    RaycastHit lastHit_;
    Ref<Camera> camera_;
    Ref<PoolGO> poolScript_;
    Ref<GameObject> projectile_;
    Ref<RigidBody> projectileBody_;
    int32_t sphereForce_ = 0;
};

}  // namespace bf
