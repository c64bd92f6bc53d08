// A sleeper holds what strikes it as an immovable body would. Woken, it
// answers with its own mass: the blow it held must not fling it off.
#include "physics_scene.h"

namespace bf::test {
namespace {

struct HeldLoad {
    float under, over;  // kg: the sleeper, and the block dropped on it
};

// Nothing wakes or falls asleep by itself: the slab sleeps, and wakes, by hand.
PhysicsSettings byHand() {
    PhysicsSettings s;
    s.sleepTime = 1e6f;
    s.settleDistance = 0;
    s.wakeSpeed = s.impactSpeed = 1e6f;
    return s;
}
class HeldLoadTest : public PhysicsScene, public ::testing::WithParamInterface<HeldLoad> {
public:
    HeldLoadTest() : PhysicsScene(byHand()) {}
};

TEST_P(HeldLoadTest, ASleeperWokenJustAfterABlowStaysPut) {
    ground();
    // The slab lies on a block as heavy as the one dropped on it, which lands
    // half on the slab and half on a pedestal beside it, on the slab's edge.
    GameObject& pedestal = scene.create("pedestal");
    pedestal.setPosition({1.0f, 0.6f, 0});
    pedestal.add<BoxCollider>(Vec3{1, 1.2f, 1});
    box({0, 0.5f, 0}, Vec3::one(), GetParam().over, "base");
    GameObject& slab = box({0, 1.1f, 0}, {1, 0.2f, 1}, GetParam().under, "slab");
    step();
    body(slab).sleep();
    GameObject& block = box({0.5f, 2.0f, 0}, Vec3::one(), GetParam().over, "block");
    int landed = 0;
    while (landed < 100 && !(block.position().y < 1.75f && body(block).velocity().y > -0.1f)) {
        step();
        ++landed;
    }
    ASSERT_LT(landed, 100);
    body(slab).wakeUp();
    for (int i = 0; i < 10; ++i) {
        step();
        EXPECT_LT(body(slab).velocity().length(), 1.0f) << "step " << i;
        EXPECT_LT(body(slab).angularVelocity().length(), 2.0f) << "step " << i;
    }
    EXPECT_NEAR(slab.position().y, 1.1f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Masses, HeldLoadTest,
                         ::testing::Values(HeldLoad{10, 10}, HeldLoad{10, 1250}, HeldLoad{1, 5000}));

}  // namespace
}  // namespace bf::test
