// Copies of one weld (joints between the same two bodies at the same frame)
// solve as one constraint; they must hold and break as the same joints
// solved one by one do.
#include <algorithm>
#include <vector>

#include "physics_scene.h"

namespace bf::test {
namespace {

struct Outcome {
    std::vector<int> breaksPerStep;  // joints broken in each step
    int jointsLeft = 0;
    int solverWelds = 0;  // the most in one step
    Vec3 beam;
};

// A beam welded by `copies` joints at its centre to a kinematic post; `blow`
// is an impulse along the beam given once the joints are made.
Outcome hold(bool shared, int copies, float mass, float breakForce, bool gravity, float blow) {
    PhysicsSettings settings;
    settings.shareWeldCopies = shared;
    Scene s;
    auto& world = s.setService(std::make_unique<PhysicsWorld>(s, settings));
    GameObject& post = s.create("post");
    post.setPosition({0, 5, 0});
    post.add<BoxCollider>(Vec3::one());
    post.add<RigidBody>().setKinematic(true);
    GameObject& beam = s.create("beam");
    beam.setPosition({2, 5, 0});
    beam.add<BoxCollider>(Vec3{3, 0.5f, 0.5f});
    RigidBody& rb = beam.add<RigidBody>();
    rb.setMass(mass);
    rb.setUseGravity(gravity);
    for (int i = 0; i < copies; ++i) {
        FixedJoint& j = beam.add<FixedJoint>();
        j.breakForce = breakForce;
        j.setConnectedBody(post.get<RigidBody>());
    }
    Recorder& r = beam.add<Recorder>();
    const float dt = s.time().fixedDeltaTime;
    Outcome o;
    size_t seen = 0;
    for (int i = 0; i < 50; ++i) {
        if (i == 2) rb.addForce({blow, 0, 0}, ForceMode::Impulse);
        s.frame(dt);
        o.breaksPerStep.push_back(int(r.breaks.size() - seen));
        seen = r.breaks.size();
        o.solverWelds = std::max(o.solverWelds, world.stats().solverWelds);
    }
    o.jointsLeft = int(beam.getAll<FixedJoint>().size());
    o.beam = beam.position();
    EXPECT_EQ(world.stats().joints, o.jointsLeft);
    return o;
}

struct Load {
    const char* name;
    int copies;
    float mass;
    bool gravity;
    float blow;  // N s
    int broken;
};

class SharedWeldLoad : public ::testing::TestWithParam<Load> {};

// Each copy holds 300 N (6 N s in a 20 ms step). A weight above one copy's
// limit breaks the copies one step after another, as separate joints do; a
// blow breaks as many as it fills and the rest hold the beam.
TEST_P(SharedWeldLoad, BreaksAsSeparateJointsDo) {
    const Load& c = GetParam();
    const Outcome shared = hold(true, c.copies, c.mass, 300, c.gravity, c.blow);
    const Outcome separate = hold(false, c.copies, c.mass, 300, c.gravity, c.blow);
    EXPECT_EQ(c.copies - shared.jointsLeft, c.broken) << c.name;
    EXPECT_EQ(shared.breaksPerStep, separate.breaksPerStep) << c.name;
    EXPECT_EQ(shared.solverWelds, 1) << c.name;
    EXPECT_EQ(separate.solverWelds, c.copies) << c.name;
    const bool held = shared.jointsLeft > 0;
    if (held) {
        EXPECT_NEAR(shared.beam.x, 2, 0.01f) << c.name;
        EXPECT_NEAR(shared.beam.y, 5, 0.01f) << c.name;
    } else {
        EXPECT_TRUE(shared.beam.x > 2.05f || shared.beam.y < 4.5f) << c.name;
    }
    EXPECT_NEAR(shared.beam.x, separate.beam.x, 0.01f) << c.name;
    EXPECT_NEAR(shared.beam.y, separate.beam.y, 0.01f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Copies, SharedWeldLoad,
    ::testing::Values(Load{"one copy, 196 N", 1, 20, true, 0, 0},
                      Load{"three copies, 196 N", 3, 20, true, 0, 0},
                      Load{"three copies, 392 N", 3, 40, true, 0, 3},
                      Load{"three copies, blow of 4 N s", 3, 20, false, 4, 0},
                      Load{"three copies, blow of 9 N s", 3, 20, false, 9, 1},
                      Load{"three copies, blow of 15 N s", 3, 20, false, 15, 2},
                      Load{"three copies, blow of 40 N s", 3, 20, false, 40, 3},
                      Load{"one copy, blow of 9 N s", 1, 20, false, 9, 1}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

class SharedWeldTest : public PhysicsScene {};

// The first copy carries the weight; when it goes, the next takes it over.
TEST_F(SharedWeldTest, ACopyTakenAwayLeavesTheRestCarrying) {
    GameObject& post = box({0, 5, 0}, Vec3::one(), 100, "post");
    body(post).setKinematic(true);
    GameObject& beam = box({2, 5, 0}, Vec3{3, 0.5f, 0.5f}, 20, "beam");
    std::vector<FixedJoint*> copies;
    for (int i = 0; i < 3; ++i) {
        FixedJoint& j = beam.add<FixedJoint>();
        j.breakForce = 1e4f;
        j.setConnectedBody(&body(post));
        copies.push_back(&j);
    }
    // Welded the other way round, at the post's centre: not a copy.
    FixedJoint& back = post.add<FixedJoint>();
    back.breakForce = 1e4f;
    back.setConnectedBody(&body(beam));
    seconds(0.2f);  // before the beam, held still, falls asleep
    EXPECT_EQ(world.stats().joints, 4);
    EXPECT_EQ(world.stats().solvedJoints, 4);
    EXPECT_EQ(world.stats().solverWelds, 2);
    const float weight = 20 * 9.81f;
    // However the two constraints share the weight, among the copies the
    // first takes all of its constraint's share.
    auto carried = [&] {
        Vec3 up = -back.currentForce();
        for (FixedJoint* j : copies)
            if (j->enabled()) up += j->currentForce();
        return up;
    };
    EXPECT_NEAR(carried().y, weight, 5);
    EXPECT_LT(copies[1]->currentForce().length(), 1e-3f);
    EXPECT_LT(copies[2]->currentForce().length(), 1e-3f);

    copies[0]->setEnabled(false);
    seconds(0.1f);
    EXPECT_EQ(world.stats().joints, 3);
    EXPECT_EQ(world.stats().solverWelds, 2);
    EXPECT_NEAR(carried().y, weight, 5);
    EXPECT_LT(copies[2]->currentForce().length(), 1e-3f);
    back.setEnabled(false);
    copies[1]->setEnabled(false);
    seconds(0.1f);
    EXPECT_EQ(world.stats().solverWelds, 1);
    EXPECT_NEAR(copies[2]->currentForce().y, weight, 5);
    EXPECT_NEAR(beam.position().y, 5, 0.01f);
    EXPECT_NEAR(beam.position().x, 2, 0.01f);
}

}  // namespace
}  // namespace bf::test
