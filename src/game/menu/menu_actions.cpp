/*
 * Runs a loop between the frame update and the ShotTimer sequence. The update starts a timer when
 * readyForShot is set; the timer waits, draws the shot's values into the fields and calls
 * FireShot, which reads them, counts the shot and sets readyForShot again. When the count reaches
 * maxShotCount, the next update stops the showcase and starts it anew.
 */
#include "game/menu/menu_actions.h"

#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/buildings/vocabulary.h"
#include "game/weapons/pool_go.h"

namespace bf {
namespace {
void setCameraActive(const Ref<Camera>& camera, bool on) {
    if (Camera* c = camera.get()) c->gameObject().setActive(on);
}
}  // namespace

void MenuActions::onStart() {
    StartShowcase(true);
    shotCount = 0;
}

void MenuActions::onUpdate() {
    if (shotCount >= maxShotCount) {
        // The cycle's spheres go back, and a new building replaces the old one in this frame.
        StopShowcase();
        // FireShot cleared shotPending_ before it raised the count, so this call sets readyForShot
        // and the first timer of the new cycle starts below in the same frame.
        StartShowcase(true);
    }
    if (readyForShot) {
        readyForShot = false;
        // The defaults 2 and 5 give a wait of 2, 3 or 4 seconds.
        shotWait = random::range(shotIntervalMin, shotIntervalMax);
        shotPending_ = true;
        startSequence(ShotTimer());
    }
}

void MenuActions::StartShowcase(bool createBuilding) {
    // With true, an earlier copy must already be gone through StopShowcase: its reference is
    // overwritten here, and nothing else could destroy it. With false the standing building stays.
    if (createBuilding && MenuBuilding) {
        const GameObject& tmpl = *MenuBuilding;
        menuBuildingCopy = &scene()->instantiate(tmpl, tmpl.localPosition(), tmpl.localRotation());
    }
    setCameraActive(MenuCamera, true);
    setCameraActive(MainCamera, false);
    gameObject().setActive(true);
    scene()->setTimeScale(1);
    readyForShot = !shotPending_;  // a waiting shot schedules the next one itself
    shotCount = 0;
}

// Deactivation ends a waiting ShotTimer.
void MenuActions::onDisable() { shotPending_ = false; }

void MenuActions::StopShowcase() {
    setCameraActive(MenuCamera, false);
    setCameraActive(MainCamera, true);
    if (GameObject* copy = menuBuildingCopy.get()) scene()->destroy(*copy);
    menuBuildingCopy = nullptr;
    gameObject().setActive(false);
    scene()->setTimeScale(1);
    if (PoolGO* pool = poolGOScript.get()) pool->ReturnAll();
}

Sequence MenuActions::ShotTimer() {
    co_await waitSeconds(float(shotWait));
    // The draws in this order, upper bounds exclusive, so a seeded run repeats.
    launchPoint = shotCoordList.at(size_t(random::range(0, int(shotCoordList.size()))))->position();
    targetPoint = hitCoordList.at(size_t(random::range(0, int(hitCoordList.size()))))->position();
    sphereScale = float(random::range(1, 11));
    sphereMass = float(random::range(50, 9999));
    forceFactor = random::range(25, 100);
    shotDirection = targetPoint - launchPoint;
    FireShot();
}

void MenuActions::FireShot() {
    PoolGO* pool = poolGOScript.get();
    if (!pool) throw std::logic_error("the menu showcase has no pool");
    GameObject& sphere = pool->Spawn(vocab::kTagSphere, launchPoint, gameObject().rotation());
    sphere.setActive(true);
    projectile = sphere;
    RigidBody* body = sphere.get<RigidBody>();
    projectileBody = body;
    if (body) {
        // A pooled sphere may have flown before, so drag, scale and mass are set on each shot.
        body->setLinearDrag(0.03f);
        body->setAngularDrag(0.05f);
    }
    sphere.setLocalScale(Vec3::one() * sphereScale);
    if (body) body->setMass(sphereMass);
    // The factor of 25 to 99 gives 250,000 to 990,000 for each metre of shotDirection: factor 50
    // over 40 m pushes with 20,000,000.
    shotForce = float(forceFactor * 10000);
    if (body) body->addForce(shotDirection * shotForce, ForceMode::Force);
    shotPending_ = false;
    readyForShot = true;
    ++shotCount;
}

}  // namespace bf
