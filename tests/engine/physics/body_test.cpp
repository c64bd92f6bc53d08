/*
 * Checks how rigid bodies move, rest, sleep and enter or leave the physics world. The fixture
 * builds boxes and ground in a scene and advances it by single steps or by seconds. A body joins
 * the world on a step, so several tests step once before they set velocities or forces, then
 * compare the result of the next step with the formula. Drag and force modes run as tables of
 * cases.
 */
#include <cmath>

#include "physics_scene.h"

namespace bf::test {
namespace {

// The length of one step(); the expected values in the tables are worked out from it.
constexpr float kDt = 0.02f;

class BodyTest : public PhysicsScene {
protected:
    // A free box in empty space.
    RigidBody& floating(Vec3 at = {}, float mass = 1) {
        // Without gravity, only what a test applies changes its speed.
        RigidBody& b = body(box(at, Vec3::one(), mass));
        b.setUseGravity(false);
        return b;
    }
};

TEST_F(BodyTest, FallsUnderGravityRestsOnTheGroundAndSleeps) {
    ground();
    GameObject& b = box({0, 5, 0});
    seconds(0.5f);
    // Free fall gives 5 - 1.226 = 3.774; the tolerance covers the gap between stepping and the
    // exact curve.
    EXPECT_NEAR(b.position().y, 5 - 0.5f * 9.81f * 0.25f, 0.15f);
    seconds(3);
    // The centre of a unit box lies half its height above the ground.
    EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
    EXPECT_TRUE(body(b).isSleeping());
    EXPECT_EQ(world.stats().bodiesSlept, 1);
    EXPECT_EQ(world.stats().sleepersWoken, 0);
    // A second box landing on it wakes it; both then sleep again.
    box({0, 3, 0}, Vec3::one(), 1, "second");
    seconds(3);
    EXPECT_TRUE(body(b).isSleeping());
    EXPECT_EQ(world.stats().sleepersWoken, 1);
    // One sleep from before, plus one for each of the two boxes.
    EXPECT_EQ(world.stats().bodiesSlept, 3);
}

struct DragCase {
    float drag;
    float factor;  // of the speed after one step
};
class DragTest : public BodyTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, MultipliesSpeedByOneMinusDragTimesStep) {
    RigidBody& b = floating();
    b.setLinearDrag(GetParam().drag);
    b.setAngularDrag(GetParam().drag);
    step();  // let it join the world
    b.setVelocity({3, 0, 0});
    b.setAngularVelocity({0, 2, 0});
    step();
    // The velocity was set after the body joined, so exactly one step of drag lies between setting
    // and reading.
    EXPECT_NEAR(b.velocity().x, 3 * GetParam().factor, 1e-4f);
    EXPECT_NEAR(b.angularVelocity().y, 2 * GetParam().factor, 1e-4f);
}

// The factor stops at 0: a drag of 50 gives 1 - 50 * 0.02 = 0, and 80 would give -0.6, which would
// turn the body round.
INSTANTIATE_TEST_SUITE_P(Laws, DragTest,
                         ::testing::Values(DragCase{0, 1}, DragCase{1, 1 - kDt},
                                           DragCase{10, 1 - 10 * kDt}, DragCase{50, 0},
                                           DragCase{80, 0}));

struct ForceCase {
    ForceMode mode;
    // Force gives 10 * 0.02 / 2 = 0.1 m/s and impulse 10 / 2 = 5; velocity change ignores mass and
    // time, acceleration only mass.
    float dv;  // for 10 N on 2 kg over one 0.02 s step
};
class ForceTest : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ChangesVelocityByItsMode) {
    RigidBody& b = floating({}, 2);
    b.setAngularDrag(0);
    step();
    b.addForce({10, 0, 0}, GetParam().mode);
    b.addTorque({0, 0, 10}, GetParam().mode);
    step();
    EXPECT_NEAR(b.velocity().x, GetParam().dv, 1e-4f);
    // A unit cube of 2 kg has 1/3 kg m^2 about each axis; the change is the
    // same as the linear one, times m / I for the modes that divide by inertia.
    bool byInertia = GetParam().mode == ForceMode::Force || GetParam().mode == ForceMode::Impulse;
    EXPECT_NEAR(b.angularVelocity().z, GetParam().dv * (byInertia ? 2 / (2.0f / 6) : 1), 1e-3f);
    step();
    EXPECT_NEAR(b.velocity().x, GetParam().dv, 1e-4f);  // applied once
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10 * kDt / 2},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10},
                                           ForceCase{ForceMode::Acceleration, 10 * kDt}));

TEST_F(BodyTest, FrozenAxesDoNotMove) {
    ground();
    GameObject& o = box({0, 3, 0});
    RigidBody& b = body(o);
    b.setConstraints(FreezePositionY | FreezePositionX | FreezeRotation);
    step();
    // Only z is free, so the 4 along x must have no effect while the 2 along z carries the box 2 m
    // in a second.
    b.setVelocity({4, 0, 2});
    b.addTorque({0, 50, 0}, ForceMode::VelocityChange);
    seconds(1);
    EXPECT_FLOAT_EQ(o.position().y, 3);  // no fall
    EXPECT_FLOAT_EQ(o.position().x, 0);
    EXPECT_NEAR(o.position().z, 2, 0.05f);
    EXPECT_LT(angleBetween(o.rotation(), Quat()), 1e-3f);
    // Lifting the constraints has to let the box fall from its height of 3 to the ground.
    b.setConstraints(FreezeNone);
    seconds(2);
    EXPECT_NEAR(o.position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, GravityFlagAndKinematicBodiesHoldStill) {
    RigidBody& weightless = floating({0, 5, 0});
    GameObject& k = box({3, 5, 0});
    body(k).setKinematic(true);
    seconds(1);
    EXPECT_FLOAT_EQ(weightless.gameObject().position().y, 5);
    EXPECT_FLOAT_EQ(k.position().y, 5);
    weightless.setUseGravity(true);
    // After a second at rest the body may be asleep, so it is woken for gravity to act.
    weightless.wakeUp();
    seconds(0.5f);
    EXPECT_LT(weightless.gameObject().position().y, 4);
}

TEST_F(BodyTest, KinematicMoveSweepsAndPushes) {
    ground();
    GameObject& pusher = box({0, 0.5f, 0}, Vec3{1, 1, 1}, 1, "pusher");
    body(pusher).setKinematic(true);
    GameObject& crate = box({1.5f, 0.5f, 0}, Vec3::one(), 1, "crate");
    seconds(1);
    for (int i = 0; i < 50; ++i) {
        // 50 moves of 0.04 m are 2 m in one second. The pusher's front ends at 2.5, so a crate
        // kept ahead of it has its centre near 3.
        body(pusher).movePosition(pusher.position() + Vec3{0.04f, 0, 0});
        step();
    }
    EXPECT_NEAR(pusher.position().x, 2, 1e-3f);
    EXPECT_GT(crate.position().x, 2.8f);  // pushed ahead, not passed through
}

TEST_F(BodyTest, TransformMovesTeleportTheBodyAndKeepItsVelocity) {
    GameObject& o = box({0, 0, 0});
    RigidBody& b = body(o);
    b.setUseGravity(false);
    step();
    b.setVelocity({1, 0, 0});
    o.setPosition({10, 0, 0});
    step();
    // The teleport to 10 plus one step at the kept speed of 1 m/s, 0.02 m.
    EXPECT_NEAR(o.position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(b.velocity().x, 1, 1e-5f);
    b.movePosition({-5, 0, 0});  // a dynamic body teleports too
    step();
    EXPECT_NEAR(o.position().x, -4.98f, 1e-4f);
}

TEST_F(BodyTest, DeactivatedBodiesLeaveAndComeBackWhereTheirTransformSays) {
    ground();
    GameObject& o = box({0, 0.5f, 0});
    seconds(1);
    o.setActive(false);
    // Asked without a step in between: deactivating takes the body out of queries at once, and
    // activating below brings it back at once.
    EXPECT_TRUE(world.overlapSphere({0, 0.5f, 0}, 0.1f, ~0u).empty());
    o.setPosition({0, 4, 0});
    step();
    EXPECT_FLOAT_EQ(o.position().y, 4);  // not simulated meanwhile
    o.setActive(true);
    EXPECT_EQ(world.overlapSphere({0, 4, 0}, 0.1f, ~0u).size(), 1u);
    seconds(2);
    EXPECT_NEAR(o.position().y, 0.5f, 0.02f);
    scene.destroy(o);
    step();
    EXPECT_TRUE(world.overlapSphere({0, 0.5f, 0}, 0.2f, ~0u).empty());
    // The destroyed body is gone from the world's count as well as from queries.
    EXPECT_EQ(world.stats().bodies, 0);
}

TEST_F(BodyTest, ComponentsOnTemplatesOnlyKeepSettings) {
    // Built outside a scene, so there is no world behind its body and the calls below have to
    // manage without one.
    GameObject tmpl("crate");
    tmpl.add<BoxCollider>(Vec3{2, 2, 2});
    RigidBody& rb = tmpl.add<RigidBody>();
    rb.setMass(7);
    rb.setVelocity({1, 2, 3});
    rb.addForce({5, 0, 0});
    rb.wakeUp();
    EXPECT_EQ(rb.velocity(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(rb.isSleeping());
    GameObject& copy = scene.instantiate(tmpl, {0, 10, 0}, Quat());
    step();
    EXPECT_FLOAT_EQ(body(copy).mass(), 7);
    // The copy starts with the template's upward speed of 2 and loses 9.81 * 0.02 = 0.196 to
    // gravity in its first step.
    EXPECT_NEAR(body(copy).velocity().y, 2 - 9.81f * kDt, 1e-4f);
    EXPECT_EQ(world.stats().bodies, 1);
}

TEST(PhysicsWorldTest, TakesInBodiesThatWereThereBeforeIt) {
    Scene scene;
    GameObject& o = scene.create("early");
    o.add<SphereCollider>(0.5f);
    o.add<RigidBody>();
    // Created after the object, so the world has to look for bodies already in the scene and not
    // wait for them to register.
    auto& world = scene.setService(std::make_unique<PhysicsWorld>(scene));
    scene.frame(0.02f);
    EXPECT_EQ(world.stats().bodies, 1);
    // Already below its start after one frame, so the body was simulated and not merely counted.
    EXPECT_LT(o.position().y, 0);
}

}  // namespace
}  // namespace bf::test
