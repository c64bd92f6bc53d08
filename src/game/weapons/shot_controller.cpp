/*
 * Checks each frame for a tap that may fire, casts a ray from the camera through it, and launches
 * the weapon named in the game record at the brick that was hit. Projectiles come from the pool
 * and are configured afresh on every shot. One readiness flag covers both weapons: a shot clears
 * it and a timed sequence sets it again. The record is reloaded only when changeData is set.
 * Rocket speed and size stay in public fields because the flying rocket reads them from here.
 */
#include "game/weapons/shot_controller.h"

#include "engine/analytics/analytics.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/ui_controller.h"
#include "game/state/usable_values.h"
#include "game/weapons/pool_go.h"

namespace bf {

void ShotController::onStart() {
    GameObject* main = scene()->findWithTag(vocab::kTagMainCamera);
    // Without a tagged main camera, the camera on this object serves instead.
    camera_ = main ? main->get<Camera>() : gameObject().get<Camera>();
    changeData = true;
    data = GameData::Load();
    poolScript_ = pool ? pool->get<PoolGO>() : nullptr;
}

// The cooldown ends with the camera's deactivation (leaving a level right
// after a shot); nothing would make the controller ready again.
void ShotController::onDisable() {
    if (!gameObject().activeInHierarchy()) readyToShoot_ = true;
}

void ShotController::onUpdate() {
    if (!readyToShoot_ || !shotRight) return;
    if (auto* events = scene()->service<ui::EventSystem>(); events && events->currentSelected()) return;
    auto* input = scene()->service<Input>();
    // Exactly one finger counts, so a two-finger gesture fires nothing.
    if (!input || input->touchCount() != 1) return;
    const Touch& t = input->touch(0);
    if (t.phase != TouchPhase::Ended) return;
    // A tap that ends on a panel (an overlay, a dialog) belongs to the interface.
    if (auto* events = scene()->service<ui::EventSystem>(); events && events->isPointerOverUi(t.fingerId)) return;
    // A finger still moving when lifted ends a drag, not a tap.
    if (t.deltaPosition.length() != 0) return;
    Camera* cam = camera_.get();
    PhysicsWorld* world = scene()->service<PhysicsWorld>();
    if (!cam || !world) return;
    Ray ray = cam->screenPointToRay(t.position);
    // Only the brick layer can be hit. A tap that misses leaves the controller ready and starts no
    // cooldown.
    if (world->raycast(ray.origin, ray.direction, kRayLength, brickLayer, lastHit_)) AimAndShoot();
}

void ShotController::AimAndShoot() {
    Vec3 launchPoint = gameObject().position() + Vec3{0, float(launchPosDown), 0};
    direction = lastHit_.point - launchPoint;
    Launch(launchPoint);
}

void ShotController::Launch(Vec3 launchPoint) {
    // Whoever changes the record has to set changeData, or the shot uses the copy loaded earlier.
    if (changeData) data = GameData::Load();
    PoolGO* poolGo = poolScript_.get();
    // A record without a weapon matches neither branch, so nothing is fired.
    const std::string weapon = data->WeaponType.value_or("");
    if (weapon == "Sphere" && poolGo) {
        analytics::send("shot_sphere");
        GameObject& sphere = poolGo->Spawn(vocab::kTagSphere, launchPoint, gameObject().rotation());
        sphere.setActive(true);
        projectile_ = sphere;
        RigidBody* body = sphere.get<RigidBody>();
        projectileBody_ = body;
        if (body) {
            // SpheraStatus raises both drags to 1 after a landing, and a pooled sphere would carry
            // that into its next flight.
            body->setLinearDrag(0.03f);
            body->setAngularDrag(0.05f);
        }
        sphere.setLocalScale(Vec3::one() * usable<&GameData::BallSize>(*data));
        if (body) body->setMass(usable<&GameData::BallMass>(*data));
        // The cast comes before the multiplication, so a fraction is dropped: 2.7 gives 20000, not
        // 27000.
        sphereForce_ = int32_t(usable<&GameData::BallForce>(*data)) * 10000;
        // The direction keeps its length, so a brick twice as far away receives twice the force.
        if (body) body->addForce(direction * float(sphereForce_), ForceMode::Force);
        readyToShoot_ = false;
        startSequence(ShotCooldown(shotInterval));
    } else if (weapon == "Rocket" && poolGo) {
        UiController* ui = uiControllerScript.get();
        bool fire = true;
        if (ui) {
            int32_t& count = ui->data->RocketCount;
            // Going from 1 to 0 still fires but already raises the buy status; at 0 the shot is
            // refused and no cooldown starts. Without an interface controller, rockets are not
            // counted at all.
            if (count == 1) {
                ui->buyRocketStatus = true;  // the last one
            } else if (count == 0) {
                ui->buyRocketStatus = true;
                fire = false;
            }
            if (fire) {
                --count;
                ui->RefreshRocketCount();
            }
        }
        if (fire) {
            analytics::send("shot_rocket");
            GameObject& rocket = poolGo->Spawn(vocab::kTagRocket, launchPoint, Quat::identity());
            rocket.setActive(true);
            projectile_ = rocket;
            const float sizeSetting = usable<&GameData::RocketSize>(*data);
            // A setting of 2 gives a blast factor of 1.3 and a model scale of 1.2; the factor also
            // multiplies the mass below.
            rocketSize = sizeSetting * 0.25f + 0.8f;
            rocketSizeGO = sizeSetting * 0.1f + 1;
            rocket.setLocalScale(Vec3::one() * rocketSizeGO);
            RigidBody* body = rocket.get<RigidBody>();
            projectileBody_ = body;
            if (body) body->setMass(rocketSize * usable<&GameData::RocketMass>(*data));
            rocketSpeed = usable<&GameData::RocketSpeed>(*data);
            acceleration = usable<&GameData::Acceleration>(*data);
            // The rocket flies along its own forward axis, so this rotation is what aims it; the
            // length of direction has no effect here.
            rocket.setRotation(Quat::lookRotation(direction, Vec3::up()));
            readyToShoot_ = false;
            startSequence(ShotCooldown(shotInterval));
        }
    }
    // Cleared after any launch attempt, including one that fired nothing.
    if (changeData) changeData = false;
}

Sequence ShotController::ShotCooldown(float seconds) {
    co_await waitSeconds(seconds);
    readyToShoot_ = true;
}

}  // namespace bf
