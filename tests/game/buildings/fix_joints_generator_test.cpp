#include "game/buildings/fix_joints_generator.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"

using namespace bf;

namespace {

// Destroys its object in its first update: after the weld points ran, before the chain is made.
struct GoesInFirstUpdate : Behaviour<GoesInFirstUpdate> {
    void onUpdate() override { scene()->destroy(gameObject()); }
};

// Frozen, kinematic 1 m boxes as the generator leaves them, and weld points on them.
struct WeldFixture : testing::Test {
    Scene scene;
    PhysicsWorld* world;
    WeldFixture() { world = &scene.setService(std::make_unique<PhysicsWorld>(scene)); }

    GameObject& box(const char* name, Vec3 at, const char* tag = vocab::kTagBrick,
                    int layer = vocab::kBricksLayer) {
        GameObject& b = scene.create(name);
        b.setTag(tag);
        b.layer = layer;
        b.setPosition(at);
        b.add<BoxCollider>(Vec3::one());
        auto& body = b.add<RigidBody>();
        body.setMass(100);
        body.setKinematic(true);
        body.setConstraints(FreezeAll);
        return b;
    }
    FixJointsGenerator& weldPoint(GameObject& block, Vec3 local, float scaleX = 0.3f) {
        GameObject& p = block.createChild("weld_point");
        p.setLocalPosition(local);
        p.setLocalScale({scaleX, scaleX, scaleX});
        auto& w = p.add<FixJointsGenerator>();
        w.rbLayerMask = layerBit(vocab::kBricksLayer);
        w.breakForce = 12345;
        w.breakTorque = 678;
        w.massScale = 2;
        w.connectedMassScale = 3;
        return w;
    }
    static bool released(const GameObject& b) {
        auto* body = b.get<RigidBody>();
        return !body->isKinematic() && body->constraints() == FreezeNone;
    }
    static std::vector<FixedJoint*> joints(const GameObject& b) { return b.getAll<FixedJoint>(); }
};

TEST_F(WeldFixture, ReachIsTheLocalScaleAlongXOverOnePointFive) {
    GameObject& a = box("a", {0, 0, 0});
    EXPECT_FLOAT_EQ(weldPoint(a, {}, 0.3f).reach(), 0.2f);
    // A neighbour 0.19 m from the point is welded, one 0.21 m away is not.
    GameObject& near = box("near", {1.19f, 0, 0});
    GameObject& far = box("far", {0, 0, -1.21f});
    weldPoint(a, {0.5f, 0, 0});
    weldPoint(a, {0, 0, -0.5f});
    scene.frame(0.01f);
    scene.frame(0.01f);
    ASSERT_EQ(joints(a).size() + joints(near).size(), 1u);
    EXPECT_TRUE(joints(far).empty());
}

TEST_F(WeldFixture, ABrickAndAnotherColliderMakeNoJointButTheBlockIsReleased) {
    GameObject& a = box("a", {0, 0, 0});
    box("post", {1, 0, 0}, "Untagged");  // on the bricks layer, but no brick
    box("elsewhere", {0, 1, 0}, vocab::kTagBrick, 0);  // a brick on a layer the sphere ignores
    weldPoint(a, {0.5f, 0, 0});
    weldPoint(a, {0, 0.5f, 0});
    scene.frame(0.01f);
    EXPECT_FALSE(released(a));  // the release waits for a later frame
    scene.frame(0.01f);
    EXPECT_TRUE(released(a));
    EXPECT_EQ(a.get<RigidBody>(), a.getInChildren<RigidBody>());
    for (auto& r : scene.roots()) EXPECT_TRUE(joints(*r).empty()) << r->name;
    scene.frame(0.01f);
    EXPECT_EQ(a.childCount(), 0u);  // weld points are gone
}

TEST_F(WeldFixture, ThreeBricksAreChainedInQueryOrderNeverAsAStar) {
    // All three overlap the weld sphere at the common corner; they joined the
    // simulation in the order A, B, C, which is the query's order.
    GameObject& a = box("a", {-0.5f, -0.5f, 0});
    GameObject& b = box("b", {0.5f, -0.5f, 0});
    GameObject& c = box("c", {0, 0.5f, 0});
    auto& w = weldPoint(a, {0.5f, 0.5f, 0});
    const auto found = world->overlapSphere(w.gameObject().position(), w.reach(), w.rbLayerMask);
    ASSERT_EQ(found.size(), 3u);
    ASSERT_EQ(&found[0]->gameObject(), &a);
    ASSERT_EQ(&found[2]->gameObject(), &c);
    scene.frame(0.01f);
    EXPECT_TRUE(joints(a).empty());  // not in the frame the weld point first ran
    scene.frame(0.01f);
    ASSERT_EQ(joints(a).size(), 1u);
    ASSERT_EQ(joints(b).size(), 1u);
    EXPECT_TRUE(joints(c).empty());
    EXPECT_EQ(joints(a)[0]->connectedBody(), b.get<RigidBody>());
    EXPECT_EQ(joints(b)[0]->connectedBody(), c.get<RigidBody>());
    const FixedJoint& j = *joints(a)[0];
    EXPECT_EQ(j.breakForce, 12345.0f);
    EXPECT_EQ(j.breakTorque, 678.0f);
    EXPECT_EQ(j.massScale, 2.0f);
    EXPECT_EQ(j.connectedMassScale, 3.0f);
    EXPECT_FALSE(j.enablePreprocessing);
    // Only the weld point's own block is released; joints and release came in one frame.
    EXPECT_TRUE(released(a));
    EXPECT_FALSE(released(b));
}

TEST_F(WeldFixture, ABrickGoneBeforeTheJointsAreMadeBreaksTheChainThere) {
    GameObject& a = box("a", {-0.5f, -0.5f, 0});
    box("b", {0.5f, -0.5f, 0}).add<GoesInFirstUpdate>();
    GameObject& c = box("c", {0, 0.5f, 0});
    weldPoint(a, {0.5f, 0.5f, 0});
    scene.frame(0.01f);
    scene.frame(0.01f);
    EXPECT_TRUE(joints(a).empty());
    EXPECT_TRUE(joints(c).empty());
    EXPECT_TRUE(released(a));
}

TEST_F(WeldFixture, AOneBlockBuildingIsReleasedWithoutJoints) {
    GameObject& a = box("a", {0, 0, 0});
    weldPoint(a, {0.5f, 0, 0});
    scene.frame(0.01f);
    scene.frame(0.01f);
    EXPECT_TRUE(released(a));
    EXPECT_TRUE(joints(a).empty());
}

}  // namespace
