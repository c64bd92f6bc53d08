/*
 * Checks the world's sphere overlap and raycast queries against unit boxes placed around the
 * origin. The overlap tests turn the returned colliders into object names, so one comparison
 * covers both which colliders came back and in what order. The raycast test reuses one hit record
 * and reads it only after a cast that must succeed.
 */
#include "physics_scene.h"

namespace bf::test {
namespace {

class QueryTest : public PhysicsScene {
protected:
    GameObject& wall(const char* name, Vec3 at, int layer = 0) {
        GameObject& o = scene.create(name);
        o.setPosition(at);
        o.layer = layer;
        o.add<BoxCollider>(Vec3{1, 1, 1});
        return o;
    }
    std::vector<std::string> names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name);
        return out;
    }
};

TEST_F(QueryTest, OverlapReturnsCollidersOldestFirstWhateverTheirPlace) {
    wall("c", {0.8f, 0, 0});
    GameObject& a = wall("a", {-0.8f, 0, 0});
    GameObject& b = box({0, 0.8f, 0}, Vec3::one(), 1, "b");
    // This box has a body, so without gravity off it could fall during the step below and leave
    // the sphere.
    body(b).setUseGravity(false);
    wall("outside", {5, 0, 0});
    using V = std::vector<std::string>;
    EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 0.5f, ~0u)), (V{"c", "a", "b"}));
    // The order is the order of first joining, kept across deactivation.
    a.setActive(false);
    EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 0.5f, ~0u)), (V{"c", "b"}));
    a.setActive(true);
    step();
    EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 0.5f, ~0u)), (V{"c", "a", "b"}));
    // The unit boxes centred 0.8 out have their nearest faces at 0.3: inside a radius of 0.5,
    // beyond one of 0.2.
    EXPECT_TRUE(world.overlapSphere({0, 0, 0}, 0.2f, ~0u).empty());
}

TEST_F(QueryTest, MasksSelectLayersAndTriggersAreIncluded) {
    wall("default", {0.7f, 0, 0});
    wall("bricks", {-0.7f, 0, 0}, 8);
    GameObject& zone = wall("zone", {0, 0.7f, 0}, 8);
    zone.get<BoxCollider>()->setTrigger(true);
    using V = std::vector<std::string>;
    EXPECT_EQ(names(world.overlapSphere({}, 0.5f, layerBit(8))), (V{"bricks", "zone"}));
    EXPECT_EQ(names(world.overlapSphere({}, 0.5f, layerBit(0))), (V{"default"}));
    EXPECT_TRUE(world.overlapSphere({}, 0.5f, layerBit(3)).empty());
    // Layers are read as they are now.
    zone.layer = 3;
    EXPECT_EQ(names(world.overlapSphere({}, 0.5f, layerBit(3))), (V{"zone"}));
}

TEST_F(QueryTest, RaycastFindsTheNearestHitOnTheMaskWithinReach) {
    GameObject& near = wall("near", {0, 0, 5}, 1);
    GameObject& far = wall("far", {0, 0, 10}, 2);
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: the face at 5 -
    // 0.5 = 4.5, not 2.25.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 2}, 100, ~0u, hit));
    EXPECT_EQ(hit.object(), &near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 100, layerBit(2), hit));
    EXPECT_EQ(hit.object(), &far);
    // A reach of 4 stops short of the face at 4.5.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 4, ~0u, hit));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 100, ~0u, hit));
    EXPECT_FALSE(world.raycast({0, 0, 5}, {0, 0, -1}, 100, ~0u, hit));  // from inside
}

}  // namespace
}  // namespace bf::test
