#include "physics_scene.h"

namespace bf::test {
namespace {

class JointTest : public PhysicsScene {
protected:
    // A kinematic post and a beam welded to its side, reaching out along x.
    GameObject& post() {
        GameObject& p = box({0, 5, 0}, Vec3{1, 1, 1}, 100, "post");
        body(p).setKinematic(true);
        return p;
    }
    GameObject& beam(GameObject& to, float mass, float breakForce, float breakTorque = 1e30f) {
        GameObject& b = box({2, 5, 0}, Vec3{3, 0.5f, 0.5f}, mass, "beam");
        FixedJoint& j = b.add<FixedJoint>();
        j.breakForce = breakForce;
        j.breakTorque = breakTorque;
        j.setConnectedBody(to.get<RigidBody>());
        return b;
    }
};

TEST_F(JointTest, AWeldHoldsACantilever) {
    GameObject& p = post();
    GameObject& b = beam(p, 20, 1e6f);
    seconds(5);
    EXPECT_NEAR(b.position().y, 5, 0.01f);
    EXPECT_NEAR(b.position().x, 2, 0.01f);
    FixedJoint& j = *b.get<FixedJoint>();
    EXPECT_FALSE(j.broken());
    // The reaction on the beam carries its weight; the pivot is the beam's
    // centre, so the weight makes no torque there.
    EXPECT_NEAR(j.currentForce().y, 20 * 9.81f, 5);
    EXPECT_LT(j.currentTorque().length(), 5);
}

// The solver keeps the limits it holds with; one set while the joint holds
// (alone or as one of copies solved together) counts from the next step.
TEST_F(JointTest, ALimitLoweredWhileTheJointHoldsBreaksIt) {
    for (int copies : {1, 3}) {
        SCOPED_TRACE(copies);
        GameObject& p = post();
        GameObject& b = beam(p, 20, 1e6f);  // its 196 N weight hangs on the welds
        for (int i = 1; i < copies; ++i) {
            FixedJoint& j = b.add<FixedJoint>();
            j.breakForce = 1e6f;
            j.setConnectedBody(p.get<RigidBody>());
        }
        seconds(0.2f);
        ASSERT_EQ(b.getAll<FixedJoint>().size(), size_t(copies));
        for (FixedJoint* j : b.getAll<FixedJoint>()) j->breakForce = 50;
        seconds(0.2f);
        EXPECT_TRUE(b.getAll<FixedJoint>().empty());
        EXPECT_LT(b.position().y, 4.9f);
        scene.destroy(p);
        scene.destroy(b);
        seconds(0.02f);
    }
}

struct BreakCase {
    float mass, breakForce, breakTorque;
    bool breaks;
};
class BreakTest : public JointTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakTest, BreaksOnlyAboveItsLimits) {
    const BreakCase& c = GetParam();
    GameObject& p = post();
    // Hangs below the post; the pivot is at the post's centre, 2 m above it.
    GameObject& load = box({0, 3, 0}, Vec3{0.5f, 0.5f, 0.5f}, c.mass, "load");
    FixedJoint& j = p.add<FixedJoint>();
    j.breakForce = c.breakForce;
    j.breakTorque = c.breakTorque;
    j.setConnectedBody(load.get<RigidBody>());
    body(p).setKinematic(false);
    body(p).setConstraints(FreezeAll);  // a fixed post that still counts as a body
    Recorder& r = p.add<Recorder>();
    seconds(1);
    EXPECT_EQ(r.breaks.size(), c.breaks ? 1u : 0u);
    EXPECT_EQ(p.get<FixedJoint>() == nullptr, c.breaks);  // a broken joint is removed
    EXPECT_EQ(load.position().y < 2.5f, c.breaks);
    if (c.breaks) {
        EXPECT_GE(r.breaks[0], std::min(c.breakForce, c.mass * 9.81f) * 0.99f);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, BreakTest,
                         ::testing::Values(BreakCase{10, 200, 1e9f, false},  // 98 N < 200 N
                                           BreakCase{30, 200, 1e9f, true},   // 294 N > 200 N
                                           BreakCase{30, 1e9f, 1e9f, false},
                                           BreakCase{10, 0, 1e9f, true}));

TEST_F(JointTest, TorqueIsTakenAtThePivot) {
    GameObject& p = post();
    // 20 kg beam, centre 2 m from the post's: 392 N m at the post's centre.
    GameObject& b = box({2, 5, 0}, Vec3{3, 0.5f, 0.5f}, 20, "beam");
    FixedJoint& j = p.add<FixedJoint>();
    j.breakTorque = 300;
    j.setConnectedBody(b.get<RigidBody>());
    body(p).setKinematic(false);
    body(p).setConstraints(FreezeAll);
    Recorder& r = p.add<Recorder>();
    seconds(1);
    EXPECT_EQ(r.breaks.size(), 1u);
    EXPECT_LT(b.position().y, 4);
}

TEST_F(JointTest, WeldedBodiesDoNotCollideUntilTheJointBreaks) {
    // Two overlapping boxes welded together hang in the air without pushing apart.
    GameObject& a = box({0, 5, 0}, Vec3::one(), 1, "a");
    GameObject& b = box({0.5f, 5, 0}, Vec3::one(), 1, "b");
    for (GameObject* o : {&a, &b}) body(*o).setUseGravity(false);
    Recorder& r = a.add<Recorder>();
    FixedJoint& j = a.add<FixedJoint>();
    j.breakForce = 50;
    j.setConnectedBody(b.get<RigidBody>());
    seconds(1);
    EXPECT_NEAR(b.position().x - a.position().x, 0.5f, 1e-3f);
    EXPECT_TRUE(r.contacts.empty());
    body(b).addForce({0, 5, 0}, ForceMode::Impulse);  // tears it off
    seconds(0.2f);
    EXPECT_EQ(r.breaks.size(), 1u);
    EXPECT_EQ(r.contacts.size(), 1u);  // touching, and now colliding
}

TEST_F(JointTest, ABreakingJointLetsGoWithinTheStep) {
    auto shoot = [&](float breakForce) {
        Scene s;
        auto& w = s.setService(std::make_unique<PhysicsWorld>(s));
        // A post beside the block holds it; the shot comes along z.
        GameObject& anchor = s.create("anchor");
        anchor.setPosition({-1.5f, 0, 0});
        anchor.add<BoxCollider>(Vec3{2, 2, 2});
        anchor.add<RigidBody>().setKinematic(true);
        GameObject& block = s.create("block");
        block.add<BoxCollider>(Vec3{1, 1, 0.5f});
        block.add<RigidBody>().setUseGravity(false);
        FixedJoint& j = block.add<FixedJoint>();
        j.breakForce = breakForce;
        j.setConnectedBody(anchor.get<RigidBody>());
        GameObject& shot = s.create("shot");
        shot.setPosition({0, 0, -1.5f});
        shot.add<SphereCollider>(0.25f);
        RigidBody& rb = shot.add<RigidBody>();
        rb.setUseGravity(false);
        rb.setMass(10);
        rb.setVelocity({0, 0, 30});
        for (int i = 0; i < 10; ++i) s.frame(0.02f);
        (void)w;
        return block.get<FixedJoint>() == nullptr ? block.get<RigidBody>()->velocity().z : -1.0f;
    };
    // A weak weld costs the shot almost nothing: the block flies off as if free.
    float weak = shoot(100);
    EXPECT_GT(weak, 0);
    EXPECT_LT(std::abs(weak - (shoot(1e-3f))), 1.0f);
}

TEST_F(JointTest, AJointLastsUntilOneOfItsBodiesIsDestroyed) {
    GameObject& p = post();
    GameObject& b = beam(p, 20, 1e6f);
    seconds(1);
    EXPECT_EQ(world.stats().joints, 1);
    p.setActive(false);  // suspended while the post is away
    EXPECT_EQ(world.stats().joints, 0);
    p.setActive(true);
    step();
    EXPECT_EQ(world.stats().joints, 1);
    scene.destroy(p);
    step();
    seconds(1);
    EXPECT_EQ(world.stats().joints, 0);
    EXPECT_LT(b.position().y, 3);
    EXPECT_NE(b.get<FixedJoint>(), nullptr);  // the component stays, inert
}

}  // namespace
}  // namespace bf::test
