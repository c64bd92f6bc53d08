// Sleeping on net motion: a body that shakes in place goes nowhere, so it
// may sleep although it is never slow; one that travels does not.
#include <algorithm>

#include "physics_scene.h"

namespace bf::test {
namespace {

// Flips the body's velocity every step: it moves 4 cm and back.
class Shaker : public Behaviour<Shaker> {
public:
    Vec3 along{2, 0, 0};
    bool back = false;
    void onFixedUpdate() override {
        gameObject().get<RigidBody>()->setVelocity(back ? -along : along);
        back = !back;
    }
};

bool sleepsWithin(PhysicsScene& t, RigidBody& rb, float seconds) {
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
        t.step();
        if (rb.isSleeping()) return true;
    }
    return false;
}

struct Case {
    const char* name;
    float settleDistance, settleAngle;
    Vec3 shake;
    bool sleeps;
};

class SettleTest : public PhysicsScene, public ::testing::WithParamInterface<Case> {
public:
    SettleTest() : PhysicsScene(settings(GetParam())) {}
    static PhysicsSettings settings(const Case& c) {
        PhysicsSettings s;
        s.settleDistance = c.settleDistance;
        s.settleAngle = c.settleAngle;
        return s;
    }
};

TEST_P(SettleTest, ABodyShakingInPlaceSleepsOnlyByItsNetMotion) {
    const Case& c = GetParam();
    GameObject& o = box({0, 5, 0});
    RigidBody& rb = body(o);
    rb.setUseGravity(false);
    o.add<Shaker>().along = c.shake;
    EXPECT_EQ(sleepsWithin(*this, rb, 2), c.sleeps) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SettleTest,
    ::testing::Values(Case{"instantaneous speed only", 0, 0, {2, 0, 0}, false},
                      Case{"within the settle distance", 0.05f, 0.05f, {2, 0, 0}, true},
                      Case{"beyond the settle distance", 0.05f, 0.05f, {4, 0, 0}, false}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

}  // namespace
}  // namespace bf::test

namespace bf::test {
namespace {

// Moved by code 10 cm to and fro every step: never settled.
class Jolter : public Behaviour<Jolter> {
public:
    Vec3 home;
    bool back = false;
    void onFixedUpdate() override {
        gameObject().setPosition(home + Vec3{back ? -0.05f : 0.05f, 0, 0});
        back = !back;
    }
};

// A chain of blocks welded end to end on the ground, its first block jolted.
struct Reach {
    int restlessReach;
    bool farEndSleeps;
};

class RestlessReachTest : public PhysicsScene, public ::testing::WithParamInterface<Reach> {
public:
    RestlessReachTest() : PhysicsScene(settings(GetParam())) {}
    static PhysicsSettings settings(const Reach& r) {
        PhysicsSettings s;
        s.restlessReach = r.restlessReach;
        return s;
    }
};

TEST_P(RestlessReachTest, AShakingBlockKeepsOnlyItsNearNeighboursAwake) {
    ground();
    std::vector<GameObject*> chain;
    for (int i = 0; i < 20; ++i) chain.push_back(&box({float(i), 0.25f, 0}, {1, 0.5f, 1}, 100));
    for (int i = 0; i + 1 < 20; ++i) chain[size_t(i)]->add<FixedJoint>().setConnectedBody(&body(*chain[size_t(i) + 1]));
    chain[0]->add<Jolter>().home = chain[0]->position();
    seconds(3);
    EXPECT_FALSE(body(*chain[0]).isSleeping());
    EXPECT_FALSE(body(*chain[1]).isSleeping());
    EXPECT_EQ(body(*chain.back()).isSleeping(), GetParam().farEndSleeps);
}

INSTANTIATE_TEST_SUITE_P(Rules, RestlessReachTest,
                         ::testing::Values(Reach{0, false}, Reach{8, true}),
                         [](const auto& info) { return "reach" + std::to_string(info.param.restlessReach); });

}  // namespace
}  // namespace bf::test

namespace bf::test {
namespace {

// Shakes its body in place while it is awake, as the solver shakes a thin
// pane or a part wedged in a pile: 2 cm and 0.04 rad to and fro every step.
class Jitter : public Behaviour<Jitter> {
public:
    bool back = false;
    void onFixedUpdate() override {
        RigidBody& rb = *gameObject().get<RigidBody>();
        if (rb.isSleeping()) return;
        const float s = back ? -1.0f : 1.0f;
        Vec3 v = rb.velocity(), w = rb.angularVelocity();
        rb.setVelocity({s, v.y, v.z});
        rb.setAngularVelocity({w.x, w.y, 2 * s});
        back = !back;
    }
};

// Bodies standing on a heavy plinth, every one of them jittering.
struct Jitterers {
    const char* name;
    bool welded;  // a row of blocks with a thin pane on top, welded together
};

class JitterTest : public PhysicsScene, public ::testing::WithParamInterface<Jitterers> {};

TEST_P(JitterTest, JitteringBodiesSleepAndStillFallWhenTheirSupportGoes) {
    ground();
    GameObject& plinth = box({0, 1, 0}, {3.2f, 2, 1.2f}, 5000, "plinth");
    std::vector<GameObject*> group;
    for (int i = 0; i < 3; ++i) group.push_back(&box({float(i) - 1, 2.5f, 0}, Vec3::one(), 100));
    if (GetParam().welded) {
        group.push_back(&box({0, 3.5f, 0}, {1, 1, 0.05f}, 5, "pane"));
        for (size_t i = 0; i + 1 < group.size(); ++i)
            group[i]->add<FixedJoint>().setConnectedBody(&body(*group[i + 1]));
    } else {
        group.push_back(&box({-0.5f, 3.5f, 0}, Vec3::one(), 100));
        group.push_back(&box({0.5f, 3.5f, 0}, Vec3::one(), 100));
    }
    for (GameObject* o : group) o->add<Jitter>();
    auto allAsleep = [&] {
        return std::all_of(group.begin(), group.end(), [](GameObject* o) { return body(*o).isSleeping(); });
    };
    int steps = 0;
    while (!allAsleep() && steps < 150) {
        step();
        ++steps;
    }
    ASSERT_TRUE(allAsleep()) << "still awake after 3 s";
    seconds(1);
    EXPECT_TRUE(allAsleep()) << "woken again with nothing touching them";
    std::vector<float> heights;
    for (GameObject* o : group) heights.push_back(o->position().y);
    plinth.setActive(false);
    seconds(2);
    for (size_t i = 0; i < group.size(); ++i) EXPECT_LT(group[i]->position().y, heights[i] - 1) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, JitterTest,
                         ::testing::Values(Jitterers{"WeldedRowWithPane", true}, Jitterers{"LoosePile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bf::test
