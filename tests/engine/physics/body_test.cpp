#include "physics_scene.h"

namespace bf::test {
namespace {

using BodyTest = PhysicsScene;

TEST_F(BodyTest, FallsUnderGravityAndRestsOnTheGround) {
    ground();
    GameObject& b = box({0, 5, 0});
    seconds(0.5f);
    EXPECT_LT(b.position().y, 5 - 0.5f * 9.81f * 0.25f * 0.8f);
    seconds(3);
    EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
    seconds(3);
    EXPECT_TRUE(body(b).isSleeping());
}

}  // namespace
}  // namespace bf::test
