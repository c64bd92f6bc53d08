// The showcase through the real pool, sphere and physics: a menu building
// template, two cameras, two launch points and three targets.
#include "game/menu/menu_actions.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/camera.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/platform/data_dir.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/weapon_templates.h"
#include "game/weapons/pool_go.h"
#include "tests_support/temp_dir.h"

using namespace bf;

namespace {

constexpr float kFrame = 0.02f;

struct Vec3Key {
    Vec3 v;
    bool operator<(const Vec3Key& o) const {
        return std::tie(v.x, v.y, v.z) < std::tie(o.v.x, o.v.y, o.v.z);
    }
};

struct Showcase : testing::Test {
    test::TempDir dir;
    Scene scene;
    WeaponTemplates weapons = makeWeaponTemplates();
    GameObject building{"menu building"};
    PoolGO* pool = nullptr;
    GameObject* menuCam = nullptr;
    GameObject* mainCam = nullptr;
    MenuActions* menu = nullptr;

    Showcase() {
        platform::setDataDirectoryOverride(dir.path());
        random::seed(13);
        scene.setService(std::make_unique<PhysicsWorld>(scene));
        building.setLocalPosition({0, 0, 5});
        GameObject poolTmpl("pool");
        addWeaponPools(poolTmpl.add<PoolGO>(), weapons);
        pool = scene.instantiate(poolTmpl).get<PoolGO>();
        menuCam = &scene.create("menu camera");
        menuCam->add<Camera>();
        menuCam->setActive(false);
        mainCam = &scene.create("game camera");
        mainCam->add<Camera>();
    }
    ~Showcase() override { platform::setDataDirectoryOverride({}); }

    MenuActions& makeShowcase(int32_t waitMin, int32_t waitMax, int32_t shots) {
        GameObject& o = scene.create("menu showcase");
        MenuActions& m = o.add<MenuActions>();
        for (float x : {-30.f, 30.f}) {
            GameObject& p = scene.create("launch");
            p.setPosition({x, 8, -20});
            m.shotCoordList.push_back(p);
        }
        for (float y : {2.f, 6.f, 10.f}) {
            GameObject& p = scene.create("target");
            p.setPosition({0, y, 5});
            m.hitCoordList.push_back(p);
        }
        m.MenuBuilding = building;
        m.MenuCamera = *menuCam->get<Camera>();
        m.MainCamera = *mainCam->get<Camera>();
        m.poolGOScript = *pool;
        m.shotIntervalMin = waitMin;
        m.shotIntervalMax = waitMax;
        m.maxShotCount = shots;
        menu = &m;
        return m;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
    // Runs until the showcase has fired `n` more shots (or the frame budget runs out).
    void untilShots(int n, int budget = 5000) {
        const int32_t want = menu->shotCount + n;
        while (menu->shotCount < want && budget-- > 0) frames(1);
    }
    int activeSpheres() const {
        int n = 0;
        for (const auto& s : pool->queue(vocab::kTagSphere)) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    size_t buildingCopies() const {
        size_t n = 0;
        for (const auto& r : scene.roots())
            n += r->name == "menu building" && !r->destroyQueued() ? 1 : 0;
        return n;
    }
};

TEST_F(Showcase, FirstFrameShowsTheBuildingThroughTheMenuCamera) {
    makeShowcase(2, 5, 3);
    frames(1);
    EXPECT_TRUE(menuCam->activeSelf());
    EXPECT_FALSE(mainCam->activeSelf());
    ASSERT_TRUE(menu->menuBuildingCopy);
    EXPECT_EQ(menu->menuBuildingCopy->position(), building.localPosition());
    EXPECT_EQ(buildingCopies(), 1u);
    EXPECT_FALSE(menu->readyForShot);  // the first wait began in the first frame
    EXPECT_EQ(menu->shotCount, 0);
}

TEST_F(Showcase, WaitsAreTwoThreeOrFourSecondsForBoundsTwoAndFive) {
    makeShowcase(2, 5, 1000);
    std::set<int32_t> waits;
    double waitStarted = 0;
    int shots = 0;
    for (int i = 0; i < 4000; ++i) {
        const bool wasReady = menu->readyForShot;
        const int32_t before = menu->shotCount;
        frames(1);
        if (menu->shotCount > before) {
            // Fired in the first frame at which the wait, in game time, has run out.
            ++shots;
            double waited = scene.time().time - waitStarted;
            EXPECT_GE(waited, menu->shotWait - 1e-4);
            EXPECT_LT(waited, menu->shotWait + kFrame + 1e-4);
        }
        if (wasReady && !menu->readyForShot) {
            waitStarted = scene.time().time;
            waits.insert(menu->shotWait);
        }
    }
    EXPECT_GE(shots, 20);
    EXPECT_EQ(waits, (std::set<int32_t>{2, 3, 4}));
}

TEST_F(Showcase, TheFrameAfterTheThirdShotStartsAFreshCycle) {
    makeShowcase(1, 1, 3);
    frames(1);
    GameObject* firstCopy = menu->menuBuildingCopy.get();
    untilShots(3);
    ASSERT_EQ(menu->shotCount, 3);
    EXPECT_EQ(activeSpheres(), 3);
    frames(1);
    // Spheres returned, building replaced and a new wait begun, all in one frame.
    EXPECT_EQ(activeSpheres(), 0);
    EXPECT_EQ(menu->shotCount, 0);
    EXPECT_FALSE(menu->readyForShot);
    ASSERT_TRUE(menu->menuBuildingCopy);
    EXPECT_NE(menu->menuBuildingCopy.get(), firstCopy);
    EXPECT_EQ(buildingCopies(), 1u);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_TRUE(menuCam->activeSelf());
    // No fourth sphere: the next one comes only after the new wait, at the new building.
    frames(int(0.9f / kFrame));
    EXPECT_EQ(activeSpheres(), 0);
    untilShots(1, 10);
    EXPECT_EQ(menu->shotCount, 1);
    EXPECT_EQ(activeSpheres(), 1);
}

TEST_F(Showcase, AStopEndsThePendingShotAndAStartWithoutBuildingKeepsNone) {
    makeShowcase(4, 4, 1);
    frames(50);  // one second into a four-second wait
    ASSERT_FALSE(menu->readyForShot);
    scene.setTimeScale(0.5f);
    menu->StopShowcase();
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_FALSE(menuCam->activeSelf());
    EXPECT_TRUE(mainCam->activeSelf());
    EXPECT_EQ(scene.time().timeScale, 1.0f);
    frames(1);
    EXPECT_EQ(buildingCopies(), 0u);

    frames(250);  // well past the moment the stopped wait would have ended
    EXPECT_EQ(activeSpheres(), 0);
    menu->StartShowcase(false);
    EXPECT_TRUE(menuCam->activeSelf());
    EXPECT_FALSE(mainCam->activeSelf());
    frames(int(3.9f / kFrame));  // a new wait of four seconds, and nothing of the old one
    EXPECT_EQ(activeSpheres(), 0);
    EXPECT_EQ(menu->shotCount, 0);
    EXPECT_EQ(buildingCopies(), 0u);
    untilShots(1, 20);
    EXPECT_EQ(activeSpheres(), 1);
    EXPECT_EQ(buildingCopies(), 0u);  // none until this cycle ends...
    frames(1);
    EXPECT_EQ(buildingCopies(), 1u);  // ...and a fresh one then
}

TEST_F(Showcase, AStartWhileRunningKeepsOneShotWaiting) {
    // Closing the options starts the showcase that runs behind them.
    makeShowcase(4, 4, 1000);
    frames(50);  // one second into the first wait
    menu->StartShowcase(false);
    frames(10);
    menu->StartShowcase(false);
    // One shot four seconds after the first wait began, then one every four seconds.
    frames(int(3.2f / kFrame));
    EXPECT_EQ(menu->shotCount, 1);
    EXPECT_EQ(activeSpheres(), 1);
    frames(int(4.0f / kFrame));
    EXPECT_EQ(menu->shotCount, 2);
    EXPECT_EQ(activeSpheres(), 2);
}

TEST_F(Showcase, DrawsStayBelowTheirExclusiveBoundsAndTheSphereGetsThemAll) {
    makeShowcase(0, 0, 1 << 30);
    std::set<float> scales;
    std::set<int32_t> forces;
    std::set<Vec3Key> launches, targets;
    float massMin = 1e9f, massMax = 0;
    bool checkedFlight = false;
    for (int shots = 0; shots < 600;) {
        frames(1);
        if (menu->shotCount == shots) continue;
        shots = menu->shotCount;
        scales.insert(menu->sphereScale);
        forces.insert(menu->forceFactor);
        massMin = std::min(massMin, menu->sphereMass);
        massMax = std::max(massMax, menu->sphereMass);
        launches.insert({menu->launchPoint});
        targets.insert({menu->targetPoint});
        GameObject& sphere = *menu->projectile;
        RigidBody& body = *menu->projectileBody;
        EXPECT_EQ(sphere.localScale(), Vec3::one() * menu->sphereScale);
        EXPECT_EQ(body.mass(), menu->sphereMass);
        EXPECT_EQ(body.linearDrag(), 0.03f);
        EXPECT_EQ(body.angularDrag(), 0.05f);
        EXPECT_EQ(menu->shotForce, float(menu->forceFactor * 10000));
        EXPECT_EQ(menu->shotDirection, menu->targetPoint - menu->launchPoint);
        if (!checkedFlight) {
            // A force over one step: dv = F dt / m, with F proportional to the unnormalised
            // direction.
            Vec3 expected = menu->shotDirection * (menu->shotForce * kFrame / menu->sphereMass);
            Vec3 launch = menu->launchPoint;
            frames(1);
            Vec3 v = body.velocity();
            EXPECT_NEAR(v.x, expected.x, std::abs(expected.x) * 0.01f + 0.01f);
            EXPECT_NEAR(v.z, expected.z, std::abs(expected.z) * 0.01f + 0.01f);
            EXPECT_NEAR(distance(sphere.position(), launch), v.length() * kFrame,
                        v.length() * kFrame * 0.05f);
            checkedFlight = true;
        }
    }
    EXPECT_EQ(*scales.begin(), 1.0f);
    EXPECT_EQ(*scales.rbegin(), 10.0f);
    EXPECT_EQ(scales.size(), 10u);
    EXPECT_EQ(*forces.begin(), 25);
    EXPECT_EQ(*forces.rbegin(), 99);
    EXPECT_GE(massMin, 50.0f);
    EXPECT_LE(massMax, 9998.0f);
    EXPECT_GT(massMax, 9000.0f);
    EXPECT_EQ(launches.size(), 2u);
    EXPECT_EQ(targets.size(), 3u);
}

}  // namespace
