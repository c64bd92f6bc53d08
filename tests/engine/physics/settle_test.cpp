// Sleeping on net motion: a body that shakes in place goes nowhere, so it
// may sleep although it is never slow; one that travels does not.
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
