// Welds start each solve from part of the impulse they last held, so a welded
// beam carries its own weight instead of sagging onto its drift correction.
#include "physics_scene.h"

namespace bf::test {
namespace {

// Nothing falls asleep: a sleeping beam would hold whatever pose it had.
PhysicsSettings neverAsleep(float warmStart) {
    PhysicsSettings s;
    s.weldWarmStart = warmStart;
    s.sleepTime = 1e6f;
    s.settleDistance = 0;
    return s;
}

class WarmStartScene : public PhysicsScene {
public:
    explicit WarmStartScene(float warmStart) : PhysicsScene(neverAsleep(warmStart)) {}
    void TestBody() override {}  // two worlds side by side in one test
    void weld(GameObject& a, GameObject& b) {
        FixedJoint& j = a.add<FixedJoint>();
        j.breakForce = j.breakTorque = 1e30f;  // what it holds, not when it gives
        j.setConnectedBody(b.get<RigidBody>());
    }
    // How far the tip of a beam of `blocks` welded blocks, reaching out from
    // a wall, has dropped after two seconds.
    float beamTipDrop(int blocks) {
        GameObject& wall = scene.create("wall");
        wall.setPosition({0, 5, 0});
        wall.add<BoxCollider>(Vec3{1, 10, 4});
        GameObject* last = &wall;
        for (int i = 1; i <= blocks; ++i) {
            GameObject& b = box({float(i), 5, 0}, Vec3::one(), 100);
            weld(b, *last);
            last = &b;
        }
        seconds(2);
        return 5 - last->position().y;
    }
};

TEST(WeldWarmStartTest, ALongWeldedBeamHoldsItsShape) {
    WarmStartScene cold(0), warm(0.8f);
    const float coldDrop = cold.beamTipDrop(3), warmDrop = warm.beamTipDrop(3);
    EXPECT_GT(coldDrop, 0.03f);  // what the beam does without it
    EXPECT_LT(warmDrop, 0.01f);
}

}  // namespace
}  // namespace bf::test
