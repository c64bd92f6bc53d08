// The sphere's own behaviour, on the real sphere template in a simulation:
// it rolls out three seconds of game time after each ground contact.
#include "game/weapons/sphera_status.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/ground.h"
#include "game/scene/weapon_templates.h"

using namespace bf;

namespace {

constexpr float kDt = 0.02f;

// Notes when its object first touches the ground after each reset.
class LandingClock : public Behaviour<LandingClock> {
public:
    double landedAt = -1;
    void onContactBegin(const Contact& c) override {
        if (landedAt < 0 && c.other->tag() == vocab::kTagBase) landedAt = scene()->time().time;
    }
};

struct SphereScene {
    Scene scene;
    WeaponTemplates weapons = makeWeaponTemplates();
    GameObject* sphere = nullptr;
    RigidBody* body = nullptr;
    LandingClock* clock = nullptr;

    SphereScene() {
        scene.setService(std::make_unique<PhysicsWorld>(scene));
        sphere = &scene.instantiate(*weapons.sphere, {0, 2, 0}, Quat::identity());
        body = sphere->get<RigidBody>();
        clock = &sphere->add<LandingClock>();
        launch({0, -5, 0});
    }
    // As the shot controller does: flight drags, then a push.
    void launch(Vec3 velocity) {
        body->setLinearDrag(0.03f);
        body->setAngularDrag(0.05f);
        body->setVelocity(velocity);
        clock->landedAt = -1;
    }
    void runUntil(double t) {
        while (scene.time().time + 1e-6 < t) scene.frame(kDt);
    }
    void land() {
        for (int i = 0; i < 200 && clock->landedAt < 0; ++i) scene.frame(kDt);
        ASSERT_GE(clock->landedAt, 0);
    }
    bool settled() const { return body->linearDrag() == 1 && body->angularDrag() == 1; }
};

TEST(SpheraStatus, RollsOutThreeSecondsAfterEachLanding) {
    SphereScene s;
    makeGround(s.scene);
    s.land();
    const double first = s.clock->landedAt;
    // Thrown up again before the first landing's time is up, and down once more.
    s.runUntil(first + 1);
    s.launch({0, 6, 0});
    s.land();
    const double second = s.clock->landedAt;
    s.runUntil(first + 3 - kDt);
    EXPECT_FALSE(s.settled());
    s.runUntil(first + 3 + kDt);
    EXPECT_TRUE(s.settled());  // the first landing's sequence, whatever came since
    s.launch({0, 15, 0});      // a new shot takes the flight drags back...
    s.runUntil(second + 3 - kDt);
    EXPECT_FALSE(s.settled());
    s.runUntil(second + 3 + kDt);
    EXPECT_TRUE(s.settled());  // ...until the second landing's sequence ends, in flight
    EXPECT_GT(s.sphere->position().y, 1.0f);
}

TEST(SpheraStatus, OnlyTheGroundSettlesIt) {
    for (const char* tag :
         {vocab::kTagBrick, vocab::kTagBrickPart, vocab::kTagRocket, "Untagged"}) {
        SCOPED_TRACE(tag);
        SphereScene s;
        GameObject& floor = s.scene.create("floor");
        floor.setTag(tag);
        floor.setPosition({0, -0.5f, 0});
        floor.add<BoxCollider>(Vec3{20, 1, 20});
        s.runUntil(5);
        EXPECT_LT(s.sphere->position().y, 0.6f);  // it lies on the floor
        EXPECT_FALSE(s.settled());
    }
}

TEST(SpheraStatus, StopMotionStopsOnlyTheLinearMotion) {
    SphereScene s;
    s.body->setUseGravity(false);
    s.scene.frame(kDt);
    s.body->setVelocity({3, 0, 0});
    s.body->setAngularVelocity({0, 2, 0});
    s.sphere->get<SpheraStatus>()->StopMotion();
    EXPECT_EQ(s.body->velocity(), Vec3::zero());
    EXPECT_EQ(s.body->angularVelocity(), (Vec3{0, 2, 0}));
    // At rest it changes nothing; and a sphere stopped before its first frame
    // (spawned and returned in one frame) stops all the same.
    const Vec3 at = s.sphere->position();
    s.sphere->get<SpheraStatus>()->StopMotion();
    s.scene.frame(kDt);
    EXPECT_EQ(s.sphere->position(), at);
    GameObject& fresh = s.scene.instantiate(*s.weapons.sphere, {5, 5, 0}, Quat::identity());
    fresh.get<RigidBody>()->setVelocity({0, 4, 0});
    fresh.get<SpheraStatus>()->StopMotion();
    EXPECT_EQ(fresh.get<RigidBody>()->velocity(), Vec3::zero());
}

}  // namespace
